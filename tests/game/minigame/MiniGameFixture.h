#pragma once
// The whole game state of the rules tests plus the mini-game screen as the main scene builds
// it, with helpers that play the front card.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/minigame/BubbleCard.h"
#include "game/minigame/HorseRushManager.h"
#include "game/minigame/HorseRushPanel.h"
#include "game/minigame/HorseRushPanelBuilder.h"
#include "support/RulesFixture.h"

namespace minigame_test {

using Parvell::UI::Event::UIEvents;

// (coinAmount, rubyAmount, maxFeverStreak, missionSuccessPhotoID) of one result modal request.
using Result = std::tuple<std::int64_t, std::int64_t, std::int32_t, std::int32_t>;

class MiniGameFixture : public rules_test::RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        // Without the content folder the mini-game's art is missing too: its images draw plain.
        leftOut.Any(engine::LogLevel::Warning, "image: cannot load sprite MiniGame/");
    }
    // Saves a run asked for are answered on later frames: let them land before the engine goes.
    void TearDown() override {
        Frames(5);
        RulesFixture::TearDown();
    }

    // Starts the game, builds the mini-game screen and, when asked, starts a run the way the
    // mini-game view does.
    void StartMiniGame(bool startRun = true) {
        StartGame();
        if (HasFatalFailure()) return;
        ListenUI();
        listen(UIEvents::OpenMiniGameResultModal, [this](std::int64_t coins, std::int64_t rubies, std::int32_t fever,
                                                     std::int32_t photo) { runResults.emplace_back(coins, rubies, fever, photo); });
        objects = BuildHorseRushPanel(HorseRushManager::InstanceRef());
        if (startRun) StartRun();
    }
    void StartRun() {
        HorseRushManager::Instance().GameStart(false, false);
        Frames(1);
    }

    HorseRushPanel& Panel() { return *objects.panel; }
    BubbleCard& Front() { return *Panel().FrontCard(); }
    std::vector<engine::Ref<BubbleCard>> Cards() { return Panel().GetParts().bubbleCardList; }

    // Deals the front card again until it satisfies `wanted` (the seeded source makes this
    // the same every run).
    void DealFrontUntil(const std::function<bool(const BubbleCard&)>& wanted) {
        for (int i = 0; i < 100000 && !wanted(Front()); ++i) Front().SetCard(false);
        ASSERT_TRUE(wanted(Front()));
    }
    static bool Plain(const BubbleCard& c) { return !c.IsFever() && !c.IsGoldCarrot(); }
    static bool Gold(const BubbleCard& c) { return !c.IsFever() && c.IsGoldCarrot(); }
    static bool Stone(const BubbleCard& c) { return !c.IsFever() && !c.IsSkullStone(); }
    static bool Skull(const BubbleCard& c) { return !c.IsFever() && c.IsSkullStone(); }

    // Touches the carrot's side of the front card, then lets the card move end.
    void Hit() {
        Panel().Touch(Front().IsFever() || Front().IsLeftCarrot());
        WaitForMove();
    }
    // Touches the other side of the front card (a normal card).
    void Miss() { Panel().Touch(!Front().IsLeftCarrot()); }
    void WaitForMove() {
        ASSERT_TRUE(FramesUntil([&] { return !Panel().IsAnimationPlaying(); }, 30));
    }
    // Hits normal cards until `count` hits were made, none of them gold.
    void PlainHits(int count) {
        for (int i = 0; i < count; ++i) {
            if (!Front().IsFever()) DealFrontUntil(Plain);
            Hit();
            if (HasFatalFailure()) return;
        }
    }

    HorseRushPanelObjects objects;
    std::vector<Result> runResults;
};

}  // namespace minigame_test

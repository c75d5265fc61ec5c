// The whole game, headless: the four scenes against the embedded back end on a loopback port
// and a temporary data folder, the start panel pressed, the main view reached and one draw
// made through the interface. Writes a screenshot of the off-screen renderer.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/ui/UIView.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/GameManager.h"
#include "game/screens/components/Header.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/modal/GachaResultModal.h"
#include "support/WholeGameFixture.h"

namespace {

namespace fs = std::filesystem;
using Parvell::UI::UIView;

class WholeGameTest : public testsupport::WholeGameFixture {};

TEST_F(WholeGameTest, StartsThroughTheFourScenesAndDrawsOnce) {
    ASSERT_NO_FATAL_FAILURE(StartGame(540, 960));
    engine::Engine& eng = *engine_;
    ASSERT_NE(backend->BaseUrl().find("127.0.0.1"), std::string::npos);

    const auto scenes = engine::SceneManager::SceneNames();
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[1], "TitleScene");
    EXPECT_EQ(scenes[2], "LoadingScene");
    EXPECT_EQ(scenes[3], "MainScene");

    // Age notice, then the title; the start panel appears once the loading scene waits, sound
    // is ready and sign-in is done.
    ASSERT_NO_FATAL_FAILURE(ReachStartPanel());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "TitleScene");

    // Loading, then the main scene with its interface loaded.
    ASSERT_NO_FATAL_FAILURE(EnterMainView({270, 700}));
    Parvell::UI::MainView* view = controller->GetMainView();
    eng.Step(1.0f / 60);
    EXPECT_TRUE(UIView::IsElementActive(view->Root()));
    EXPECT_EQ(view->GetHeader()->CoinLabel()->Text(), "5k");

    // One draw of ten coins photos through the button.
    auto button = view->MaxGachaButton()->Element();
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->EnabledSelf());
    TapElement(eng, *button);
    auto* modal = controller->GetGachaResultModal();
    ASSERT_TRUE(FramesUntil(eng, [&] { return UIView::IsElementActive(modal->Root()); }, 10));
    EXPECT_EQ(Parvell::Manager::CurrencyManager::Instance().GetGoods(101), 4000);
    EXPECT_EQ(view->GetHeader()->CoinLabel()->Text(), "4k");
    int visible = 0;
    for (const auto& card : modal->Cards()) visible += card->Photo() != nullptr;
    EXPECT_EQ(visible, 10);
    EXPECT_TRUE(Parvell::UI::Event::UIEvents::IsOpenModal);

    // Every card has turned over a second later.
    Frames(eng, 70);
    for (const auto& card : modal->Cards()) EXPECT_TRUE(card->Element()->HasClass("gachaCardButton-enable"));

    const fs::path shot = kSource / "build" / "e2e-gacha.png";
    fs::create_directories(shot.parent_path());
    eng.Run(1, shot.string());
    EXPECT_TRUE(fs::exists(shot));
}

// The main screen of a player past the mini-game button's pointer has nothing moving: its
// frames draw nothing until something changes, and a changed label is on the next frame.
TEST_F(WholeGameTest, TheIdleMainScreenIsDrawnOnlyWhenALabelChanges) {
    ASSERT_NO_FATAL_FAILURE(StartGame(540, 960));
    engine::Engine& eng = *engine_;
    eng.Settings().SetInt(Parvell::Manager::GameManager::MINIGAME_BUTTON_TUTORIAL_KEY, 1);
    ASSERT_NO_FATAL_FAILURE(ReachStartPanel());
    ASSERT_NO_FATAL_FAILURE(EnterMainView({270, 700}));
    Frames(eng, 60);   // the interface settles
    int drawn = eng.FramesDrawn();
    Frames(eng, 120);
    EXPECT_EQ(eng.FramesDrawn(), drawn) << "two seconds of an idle main screen";

    auto pixels = [&] {
        int w = 0, h = 0;
        return eng.GetRenderer().ReadPixels(w, h);
    };
    const auto before = pixels();
    auto label = controller->GetMainView()->GetHeader()->CoinLabel();
    ASSERT_TRUE(label);
    label->SetText("12.3M");
    eng.Step(kFrame);
    EXPECT_EQ(eng.FramesDrawn(), drawn + 1);
    const auto after = pixels();
    const float scale = static_cast<float>(engine::Screen::Width()) / label->GetPanel()->Size().x;
    const engine::Rect box = label->WorldBound();
    int changed = 0;
    for (int y = static_cast<int>(box.y * scale); y < (box.y + box.h) * scale; ++y)
        for (int x = static_cast<int>(box.x * scale); x < (box.x + box.w) * scale; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * engine::Screen::Width() + x) * 4;
            changed += before[i] != after[i] || before[i + 1] != after[i + 1] || before[i + 2] != after[i + 2];
        }
    EXPECT_GT(changed, 20) << "the new balance shows";
    Frames(eng, 30);
    EXPECT_EQ(eng.FramesDrawn(), drawn + 1) << "and the screen is idle again";
}

}  // namespace

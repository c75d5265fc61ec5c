// The mini-game select modal with its pointer, the result modal and the rules panel.
#include <gtest/gtest.h>

#include "ModalScreenFixture.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "framework/toolkit/Toolkit.h"
#include "game/screens/components/TutorialAniLoop.h"
#include "game/screens/modal/MiniGameResultModal.h"
#include "game/screens/modal/MiniGameSelectModal.h"
#include "game/screens/modal/MiniGameTutorialModal.h"

namespace screens_test {
namespace {

using Parvell::Core::CoroutineHandler;
using Parvell::Manager::GameManager;
using Parvell::UI::MiniGameSelectModal;
using Parvell::UI::TutorialAniLoop;

// Counts the pointer animations still running. Each is a coroutine held by the game manager under
// the key "PlayTutorialAni", so one lookup there finds those of different pointers.
int RunningPointerRoutines() {
    int running = 0;
    for (const auto& node : CoroutineHandler::NodesOf(GameManager::Instance().Self<engine::Component>()))
        if (node->key == "PlayTutorialAni" && node->isRunning) ++running;
    return running;
}

class MiniGameSelectModalTest : public ModalScreenFixture {
protected:
    void SetUp() override {
        ModalScreenFixture::SetUp();
        StartGame();
        ListenUI();
        // Created after the game has started, because the modal shows albums and photos from the
        // game's state.
        modal = &CreateModal<MiniGameSelectModal>("miniGameSelectModal");
        top = modal->Root().Get();
        listen(UIEvents::CloseAllModal, [this] { events.push_back("close"); });
        listen(UIEvents::SwitchMiniGameView, [this] { events.push_back("minigame"); });
    }
    // Showing draws the cards from the collection as it is now, so a test that adds a photo opens
    // the modal again. The layout pass gives the cards bounds to click on.
    void Open() {
        modal->Show();
        panel.UpdateLayout();
    }
    const Parvell::UI::MinigamePhotoButton& Card(std::size_t i) { return *modal->MiniGameButtons().at(i); }
    // A card tells its state by two overlay panels on its button, which are read separately: it
    // can be neither selected nor disabled.
    bool Selected(std::size_t i) { return Displayed(Card(i).Button()->Q("selectPanel")); }
    bool Disabled(std::size_t i) { return Displayed(Card(i).Button()->Q("disablePanel")); }

    MiniGameSelectModal* modal = nullptr;
    Element* top = nullptr;
    std::vector<std::string> events;
};

TEST_F(MiniGameSelectModalTest, AnAlbumNeedsTwoOwnedPhotosForAGeneralRun) {
    Open();
    ASSERT_EQ(modal->MiniGameButtons().size(), 5u);
    ASSERT_EQ(modal->GeneralPhotos().size(), 3u);  // 1, 11, 21: one default photo per album
    EXPECT_EQ(ImageOf(Card(0).Button()), "P/1");
    EXPECT_TRUE(top->Q("generalButton")->HasClass("tab-enable"));
    EXPECT_TRUE(top->Q("sexyButton")->HasClass("tab-disable"));
    // Each album has one owned photo, one short of the two a general run needs.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(Disabled(i)) << i;
    EXPECT_FALSE(Displayed(Card(3).Button())) << "cards without an album are not shown";

    Click(Card(0).Button());
    // The toast carries the number of photos needed, and the refused click leaves the default
    // album 1002 selected.
    EXPECT_EQ(toasts, std::vector<std::string>{"album:2"});
    EXPECT_EQ(Game().SelectedMinigameAlbum()->ID, 1002);

    Collection().IncreaseQuantity(2, 1);  // album 1001 now holds two photos
    modal->Hide();
    Open();
    EXPECT_FALSE(Disabled(0));
    // An enabled card is not yet a chosen one: the selection is still on album 1002.
    EXPECT_FALSE(Selected(0));
    Click(Card(0).Button());
    EXPECT_EQ(Game().SelectedMinigameAlbum()->ID, 1001);
    // The choice is saved too; the fallback 0 matches no album.
    EXPECT_EQ(engine::Settings::GetInt("MinigameAlbumId", 0), 1001);
    EXPECT_TRUE(Selected(0)) << "the selection moves to the chosen card";
    EXPECT_FALSE(Selected(1));
}

TEST_F(MiniGameSelectModalTest, ASexyRunNeedsTheAlbumsMissionPhotoAndTheStartRefusesADisabledChoice) {
    // With a second photo album 1001 can be chosen for a general run, which puts the selection on
    // it before the tab changes.
    Collection().IncreaseQuantity(2, 1);
    Open();
    Click(Card(0).Button());  // album 1001 for a general run
    Click(*top, "sexyButton");
    EXPECT_EQ(Game().CurrentMinigameType(), GameManager::MinigameType::Sexy);
    // The type is saved as a number; the fallback -1 keeps a missing entry apart from a stored
    // type.
    EXPECT_EQ(engine::Settings::GetInt("MinigameType", -1), 1);
    EXPECT_TRUE(top->Q("sexyButton")->HasClass("tab-enable"));
    // The card now shows the album's mission photo, 7, in place of the default photo 1.
    EXPECT_EQ(ImageOf(Card(0).Button()), "P/7");
    EXPECT_TRUE(Disabled(0));
    EXPECT_EQ(Game().SelectedMinigameAlbum()->ID, 1001) << "the tab keeps the album";

    Click(Card(0).Button());
    EXPECT_EQ(toasts, std::vector<std::string>{"fever:3"}) << "the current mission fever count";
    toasts.clear();
    // The album kept from the other tab cannot be played here, so the start checks the choice
    // again and raises neither request.
    Click(*top, "gameStartButton");
    EXPECT_EQ(toasts, std::vector<std::string>{"CANNOT_START_GAME"});
    EXPECT_TRUE(events.empty());

    Collection().IncreaseQuantity(7, 1);
    // Clicking the tab that is already open draws the cards again, which is how the photo just
    // added enables card 0.
    Click(*top, "sexyButton");
    EXPECT_FALSE(Disabled(0));
    EXPECT_TRUE(Selected(0));
}

TEST_F(MiniGameSelectModalTest, TheFirstStartHidesThePointerForGood) {
    Collection().IncreaseQuantity(12, 1);  // album 1002, the default choice, can start
    Open();
    const auto pointer = top->Q("gameStartTutorial");
    EXPECT_TRUE(Displayed(pointer));
    EXPECT_TRUE(pointer->HasClass("tutorialAni"));
    // The modal is shown again without a Hide, and the tab click redraws it once more, so a
    // routine started for each redraw would be counted below.
    Open();
    Click(*top, "generalButton");
    EXPECT_EQ(RunningPointerRoutines(), 1) << "each redraw restarts the one pointer";
    // 31 frames are just over half a second, enough for the first change of class.
    Frames(31);
    EXPECT_TRUE(pointer->HasClass("tutorialAniLoop"));
    // The modal's own style sheet gives the second class its bigger scale: the pointer pulses.
    panel.UpdateLayout();
    EXPECT_FLOAT_EQ(pointer->Resolved().Scale().x, 1.15f);

    Click(*top, "gameStartButton");
    // The order matters: the modals close before the mini-game is asked for.
    EXPECT_EQ(events, (std::vector<std::string>{"close", "minigame"}));
    EXPECT_TRUE(Game().IsGameStartTutorialPlayed());
    EXPECT_FALSE(Displayed(pointer));
    // Hiding the element is not enough; its routine has to end as well.
    EXPECT_EQ(RunningPointerRoutines(), 0);
    modal->Hide();
    Open();
    EXPECT_FALSE(Displayed(pointer)) << "no pointer after the first start";
    EXPECT_EQ(RunningPointerRoutines(), 0);
}

TEST_F(MiniGameSelectModalTest, TheStartCaptionShrinksToFitItsPillDownToAFloor) {
    Open();
    auto* button = top->Q<engine::ui::Label>("gameStartButton").Get();
    ASSERT_TRUE(button);
    // Read before the width is touched, as the size to compare with and to measure the caption at.
    const float full = button->Resolved().FontSize();
    // Runs three rounds of a frame and a layout pass, so that a new width and the font size that
    // follows from it have both settled before a check.
    auto settle = [&] {
        for (int i = 0; i < 3; ++i) {
            Frames(1);
            panel.UpdateLayout();
        }
    };
    settle();
    EXPECT_EQ(button->Resolved().FontSize(), full) << "a caption that fits keeps its size";

    // A pill a little narrower than the caption: one size smaller fits.
    const float needed = button->MeasureTextSizeAt(full).x;
    const float padding = button->Layout().w - button->ContentRect().w;
    // The width set here includes the padding, so it is added back: the text gets nine tenths of
    // what it needs at full size, for example 180 of 200 pixels.
    button->Style().SetWidth(engine::ui::Length::Px(needed * 0.9f + padding));
    settle();
    const float shrunk = button->Resolved().FontSize();
    EXPECT_LT(shrunk, full);
    EXPECT_GE(shrunk, MiniGameSelectModal::START_MIN_FONT_SIZE);
    EXPECT_LE(button->MeasureTextSize().x, button->ContentRect().w);

    // Only ten pixels are left for the text, so the shrinking ends at the smallest size and does
    // not go on until the caption fits.
    button->Style().SetWidth(engine::ui::Length::Px(padding + 10));
    settle();
    EXPECT_EQ(button->Resolved().FontSize(), MiniGameSelectModal::START_MIN_FONT_SIZE);
}

class TutorialAniLoopTest : public ModalScreenFixture {
protected:
    void SetUp() override {
        ModalScreenFixture::SetUp();
        // The pointer's routine is held by the game manager, so the game has to run before a
        // pointer is made.
        StartGame();
        root = std::make_unique<Element>("root");
        a = &root->AddNew<Element>("a");
        b = &root->AddNew<Element>("b");
    }
    // Owns both children; `a` and `b` point into it and are valid only as long as it is.
    std::unique_ptr<Element> root;
    Element* a = nullptr;
    Element* b = nullptr;
};

TEST_F(TutorialAniLoopTest, AlternatesItsTwoClassesEveryHalfSecondUntilHidden) {
    // Hidden beforehand, so the next check proves that creating a pointer shows its element.
    a->Style().SetDisplay(engine::ui::Display::None);
    TutorialAniLoop pointer(a->Self(), false);
    EXPECT_TRUE(Displayed(a->Self()));
    EXPECT_TRUE(a->HasClass("tutorialAni"));
    EXPECT_FALSE(a->HasClass("tutorialAniLoop"));
    Frames(31);
    EXPECT_TRUE(a->HasClass("tutorialAniLoop"));
    EXPECT_FALSE(a->HasClass("tutorialAni"));
    // Frame 61 in all, just past one second, so the first class is back after the second change.
    Frames(30);
    EXPECT_TRUE(a->HasClass("tutorialAni"));

    pointer.Hide();
    EXPECT_FALSE(Displayed(a->Self()));
    // The classes held at the moment of hiding are kept and compared, whichever of the two that
    // was.
    const auto classes = a->Classes();
    Frames(90);
    EXPECT_EQ(a->Classes(), classes) << "no change after Hide";
    EXPECT_EQ(RunningPointerRoutines(), 0);
}

TEST_F(TutorialAniLoopTest, TheMainViewsPointerUsesItsOwnNamesAndANewPointerStopsTheOldOne) {
    TutorialAniLoop first(a->Self(), true);
    EXPECT_TRUE(a->HasClass("tutorialAniMain"));
    Frames(31);
    EXPECT_TRUE(a->HasClass("tutorialAniLoopMain"));

    // It points at another element, yet it ends the first one's routine: only one pointer runs at
    // a time.
    TutorialAniLoop second(b->Self(), false);
    EXPECT_EQ(RunningPointerRoutines(), 1);
    const auto kept = a->Classes();
    Frames(90);
    EXPECT_EQ(a->Classes(), kept) << "the first pointer keeps the class it had";
    // 90 frames are 1.5 s, right at a change of class, so the check asks for exactly one of the
    // two and not for a certain one.
    EXPECT_TRUE(b->HasClass("tutorialAni") != b->HasClass("tutorialAniLoop"));
    second.Hide();
    EXPECT_EQ(RunningPointerRoutines(), 0);
}

class MiniGameResultModalTest : public ModalScreenFixture {};

TEST_F(MiniGameResultModalTest, ShowsTheDoubledCoinsTheRunsValuesAndItsMissionPhoto) {
    StartGame();
    auto& modal = CreateModal<Parvell::UI::MiniGameResultModal>("miniGameResultModal");
    const auto top = modal.Root();
    EXPECT_EQ(TextOf(*top, "coinAmountLabel"), "0") << "starts with zeros";
    EXPECT_FALSE(Displayed(top->Q("missionPhoto")));
    EXPECT_EQ(TextOf(*top, "title"), "RESULT");
    EXPECT_EQ(top->Q<Button>("closeButton")->Text(), "CONFIRM");

    modal.Show();
    EXPECT_TRUE(Displayed(top->Q("packageLabel")));
    // The first value is the score and also the base of the coins: 2 x 1234 = 2468, shown as
    // 2.47k. The last one is the mission photo's ID, with -1 for none.
    modal.SetReward(1234, 3, 7, -1);
    EXPECT_EQ(TextOf(*top, "coinAmountLabel"), "2.47k");
    EXPECT_EQ(TextOf(*top, "rubyAmountLabel"), "3");
    EXPECT_EQ(TextOf(*top, "scoreLabel"), "Score : 1234");
    EXPECT_EQ(TextOf(*top, "maxFeverLabel"), "Max Fever : 7");
    EXPECT_FALSE(Displayed(top->Q("missionPhoto")));

    modal.SetReward(10, 0, 5, 15);
    EXPECT_TRUE(Displayed(top->Q("missionPhoto")));
    EXPECT_EQ(ImageOf(top->Q("missionPhoto")), "P/15");
    EXPECT_EQ(modal.MissionSuccessPhotoID(), 15);
    // The modal is filled again while open, so the photo of the previous call has to go.
    modal.SetReward(10, 0, 5, -1);
    EXPECT_FALSE(Displayed(top->Q("missionPhoto")));
    // Twice this value does not fit in 64 bits; the amount stays at the largest one and does not
    // turn negative.
    modal.SetReward(INT64_MAX, 0, 0, -1);
    EXPECT_EQ(TextOf(*top, "coinAmountLabel"), Parvell::Util::Toolkit::FormatLongToString(INT64_MAX)) << "no wrap";

    std::vector<std::string> events;
    listen(UIEvents::SwitchMainView, [&] { events.push_back("main"); });
    listen(UIEvents::CloseAllModal, [&] { events.push_back("close"); });
    panel.UpdateLayout();
    Click(*top, "closeButton");
    // The main view is asked for first and the modals close after it.
    EXPECT_EQ(events, (std::vector<std::string>{"main", "close"}));
    EXPECT_TRUE(UIEvents::IsMainView);
    EXPECT_FALSE(UIEvents::IsOpenModal);
}

class MiniGameTutorialModalTest : public ModalScreenFixture {};

TEST_F(MiniGameTutorialModalTest, FillsItsRulesTexts) {
    // This panel is part of the mini-game's layout, so that layout is named in place of the
    // default.
    auto& modal = CreateModal<Parvell::UI::MiniGameTutorialModal>("minigameTutorialModal", kMiniGameLayout);
    const auto top = modal.Root();
    EXPECT_TRUE(modal.IsHidden());
    // The texts are in place without a Show. Those with a number are a key and the value put into
    // it, such as 0.5 for "stun".
    const std::pair<const char*, const char*> texts[] = {{"title", "MINI_GAME"}, {"coin", "coin:1"},   {"coin2x", "coin:2"},
                                                         {"dia", "dia:1"},       {"stun", "stun:0.5"}, {"gameOver", "GAME_OVER_PENALTY"}};
    for (const auto& [name, text] : texts) EXPECT_EQ(TextOf(*top, name), text) << name;
    EXPECT_TRUE(top->Q<Button>("closeButton")) << "the mini-game view closes it with this button";
}

}  // namespace
}  // namespace screens_test

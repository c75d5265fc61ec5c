// The mini-game played through the real interface, headless: the four scenes against the
// embedded back end, the main view reached, the mini-game opened through its button and its
// select modal, the rules panel closed, a run played by tapping the two halves of the screen at
// pixel positions, the result modal read and closed, and the reward checked in the balances, the
// statistics and the server's copy of the record. Writes a screenshot of a run in progress.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Layout.h"
#include "engine/widget/RectTransform.h"
#include "engine/widget/Text.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/ui/UIView.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/GameManager.h"
#include "game/minigame/BubbleCard.h"
#include "game/minigame/HorseRushManager.h"
#include "game/minigame/HorseRushPanel.h"
#include "game/online/AuthManager.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/components/MinigamePhotoButton.h"
#include "game/screens/controller/MainUIController.h"
#include "game/screens/modal/GachaResultModal.h"
#include "game/screens/modal/MiniGameSelectModal.h"
#include "game/screens/views/MainView.h"
#include "game/screens/views/MiniGameView.h"
#include "support/WholeGameFixture.h"

namespace {

namespace fs = std::filesystem;
using Parvell::Manager::CurrencyManager;
using Parvell::Manager::GameManager;
using Parvell::UI::UIModalType;
using Parvell::UI::UIView;
using Parvell::UI::Event::UIEvents;

class MiniGameFlowTest : public testsupport::WholeGameFixture {};

TEST_F(MiniGameFlowTest, APlayerPlaysARunThroughTheInterfaceAndIsPaid) {
    ASSERT_NO_FATAL_FAILURE(StartGame(270, 480));
    engine::Engine& eng = *engine_;

    // Start-up scenes up to the main view, as the whole-game run does.
    ASSERT_NO_FATAL_FAILURE(ReachStartPanel());
    ASSERT_NO_FATAL_FAILURE(EnterMainView({135, 350}));  // the start panel, low in the middle
    eng.Step(kFrame);
    auto* mainView = controller->GetMainView();
    auto* miniGameView = controller->GetMiniGameView();
    auto* selectModal = dynamic_cast<Parvell::UI::MiniGameSelectModal*>(controller->GetModal(UIModalType::MiniGameSelect));
    UIView* resultModal = controller->GetModal(UIModalType::MiniGameResult);
    ASSERT_TRUE(selectModal && resultModal);
    auto& horseRush = HorseRushManager::Instance();
    auto& currency = CurrencyManager::Instance();
    ASSERT_TRUE(horseRush.IsInitialized);
    HorseRushPanel& panel = *horseRush.GetHorseRushPanel();

    // An album is playable once two of its photos are owned: the player first draws ten
    // photos with coins and closes the draw's result.
    auto drawButton = mainView->MaxGachaButton()->Element();
    ASSERT_TRUE(drawButton);
    TapElement(eng, *drawButton);
    auto* gachaResult = controller->GetGachaResultModal();
    ASSERT_TRUE(FramesUntil(eng, [&] { return UIView::IsElementActive(gachaResult->Root()); }, 10));
    Frames(eng, 70);  // every card has turned over
    auto gachaClose = gachaResult->Root()->Q<engine::ui::Button>("closeButton");
    ASSERT_TRUE(gachaClose);
    TapElement(eng, *gachaClose);
    ASSERT_TRUE(FramesUntil(eng, [&] { return !UIView::IsElementActive(gachaResult->Root()); }, 10));

    // The mini-game button opens the select modal.
    auto miniGameButton = mainView->Root()->Q<engine::ui::Button>("miniGameButton");
    ASSERT_TRUE(miniGameButton);
    TapElement(eng, *miniGameButton);
    ASSERT_TRUE(FramesUntil(eng, [&] { return UIView::IsElementActive(selectModal->Root()); }, 10));
    EXPECT_TRUE(UIEvents::IsOpenModal);

    // The player chooses the first album whose card may be chosen, then starts.
    const Parvell::UI::MinigamePhotoButton* card = nullptr;
    for (const auto& c : selectModal->MiniGameButtons())
        if (c->Photo() && !c->IsDisabled()) {
            card = c.get();
            break;
        }
    ASSERT_NE(card, nullptr) << "no album may be played";
    const int albumId = card->Photo()->AlbumID;
    TapElement(eng, *card->Button());
    ASSERT_TRUE(GameManager::Instance().SelectedMinigameAlbum());
    EXPECT_EQ(GameManager::Instance().SelectedMinigameAlbum()->ID, albumId);
    auto startButton = selectModal->Root()->Q<engine::ui::Button>("gameStartButton");
    ASSERT_TRUE(startButton);
    TapElement(eng, *startButton);

    // The mini-game view with its rules panel, the game idle until the first touch.
    ASSERT_TRUE(FramesUntil(eng, [&] { return UIView::IsElementActive(miniGameView->Root()); }, 10));
    EXPECT_FALSE(UIView::IsElementActive(selectModal->Root()));
    EXPECT_FALSE(UIView::IsElementActive(mainView->Root()));
    EXPECT_TRUE(panel.GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(panel.IsGameOver());
    EXPECT_FALSE(panel.IsGameStart()) << "the tap on the start button reached the game";
    auto rules = miniGameView->Root()->Q("minigameTutorialModal");
    ASSERT_TRUE(rules);
    ASSERT_TRUE(UIView::IsElementActive(rules.Get()));

    // Closing the rules panel is not a touch of the game: the clocks stay still.
    auto rulesClose = rules->Q<engine::ui::Button>("closeButton");
    ASSERT_TRUE(rulesClose);
    TapElement(eng, *rulesClose);
    Frames(eng, 30);
    EXPECT_FALSE(UIView::IsElementActive(rules.Get()));
    EXPECT_TRUE(GameManager::Instance().IsMinigameTutorialModalPlayed());
    EXPECT_FALSE(panel.IsGameStart()) << "the tap on the rules panel's close button started the clocks";
    EXPECT_FLOAT_EQ(panel.LimitTime(), HorseRushPanel::DEFAULT_LIMIT_TIME);
    EXPECT_EQ(panel.TotalComboCount(), 0);

    // The two halves of the screen, below the header, are the two touch areas.
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    const engine::Vec2 left{w * 0.25f, h * 0.6f}, right{w * 0.75f, h * 0.6f};
    EXPECT_EQ(engine::widget::Canvas::ButtonAt(left), panel.GetParts().leftButton);
    EXPECT_EQ(engine::widget::Canvas::ButtonAt(right), panel.GetParts().rightButton);
    // The clock of the run shows below the view's currency strip, not under it.
    auto strip = miniGameView->Root()->Q("header")->Parent();
    const engine::Rect stripBound = strip->WorldBound();
    const float stripBottom = (stripBound.y + stripBound.h) * w / strip->GetPanel()->Size().x;
    auto& timeText = panel.GetParts().rushTimeText->GetGameObject();
    const engine::widget::Canvas* canvas = engine::widget::CanvasOf(timeText);
    ASSERT_NE(canvas, nullptr);
    const engine::Rect timeOnScreen = canvas->CanvasToScreen(timeText.GetComponent<engine::widget::RectTransform>()->WorldRect());
    EXPECT_GE(timeOnScreen.y, stripBottom) << "the time text is under the currency strip";

    const std::int64_t coinsBefore = currency.GetGoods(101);
    const std::int64_t rubiesBefore = currency.GetGoods(102);
    const std::int64_t heartsBefore = currency.GetGoods(103);
    std::int64_t resultCoins = -1, resultRubies = -1;
    std::int32_t resultFever = -1, resultPhoto = -2;
    listen(UIEvents::OpenMiniGameResultModal, [&](std::int64_t coins, std::int64_t rubies, std::int32_t fever, std::int32_t photo) {
        resultCoins = coins;
        resultRubies = rubies;
        resultFever = fever;
        resultPhoto = photo;
    });

    // The player watches the front card and taps the half with its carrot (any half in a fever)
    // as soon as the queue has settled, through the first fever and a little into it.
    const fs::path shot = fs::path(LUMARO_SOURCE_DIR) / "build" / "e2e-minigame.png";
    fs::create_directories(shot.parent_path());
    bool shotTaken = false, sawFever = false;
    int taps = 0;
    for (int frame = 0; frame < 3000 && taps < 110 && !panel.IsGameOver(); ++frame) {
        if (panel.IsAnimationPlaying() && !panel.IsFever()) {
            eng.Step(kFrame);
            continue;
        }
        const BubbleCard& front = *panel.FrontCard();
        const std::int32_t hitsBefore = panel.TotalComboCount();
        Tap(eng, front.IsFever() || front.IsLeftCarrot() ? left : right);
        ++taps;
        ASSERT_EQ(panel.TotalComboCount(), hitsBefore + 1) << "tap " << taps << " was not a hit";
        EXPECT_TRUE(panel.IsGameStart());
        sawFever |= panel.IsFever();
        if (!shotTaken && taps == 40) {
            eng.Run(1, shot.string());
            shotTaken = true;
        }
    }
    ASSERT_FALSE(panel.IsGameOver()) << "the run ended while the player hit every card";
    EXPECT_TRUE(sawFever);
    EXPECT_GE(panel.MaxFeverStreak(), 1);
    EXPECT_EQ(panel.GetParts().scoreText->GetText(), std::to_string(panel.Score()));
    EXPECT_LT(panel.LimitTime(), HorseRushPanel::DEFAULT_LIMIT_TIME - 5);
    EXPECT_TRUE(fs::exists(shot));

    // The player stops: the rush clock ends the run within two seconds.
    const std::int64_t score = panel.Score();
    const std::int32_t rubies = panel.NormalDoubleScoreCount();
    const std::int32_t fever = panel.MaxFeverStreak();
    ASSERT_TRUE(FramesUntil(eng, [&] { return panel.IsGameOver(); }, 2 * 60 + 2));
    EXPECT_EQ(resultCoins, score);
    EXPECT_EQ(resultRubies, rubies);
    EXPECT_EQ(resultFever, fever);
    EXPECT_EQ(resultPhoto, -1);  // the mission needs a longer streak

    // The reward is in the balances and the statistics, and the result modal shows it over the
    // mini-game view.
    EXPECT_EQ(currency.GetGoods(101), coinsBefore + 2 * score);
    EXPECT_EQ(currency.GetGoods(102), rubiesBefore + rubies);
    EXPECT_EQ(currency.GetGoods(103), heartsBefore);
    EXPECT_EQ(horseRush.PlayCount(), 1);
    EXPECT_EQ(horseRush.MaxScore(), score);
    EXPECT_EQ(horseRush.MaxFever(), fever);
    eng.Step(kFrame);
    ASSERT_TRUE(UIView::IsElementActive(resultModal->Root()));
    EXPECT_TRUE(UIView::IsElementActive(miniGameView->Root()));
    EXPECT_FALSE(panel.GetGameObject().ActiveInHierarchy());
    auto label = [&](const char* name) { return resultModal->Root()->Q<engine::ui::Label>(name)->Text(); };
    EXPECT_EQ(label("scoreLabel"), "Score : " + std::to_string(score));
    EXPECT_EQ(label("maxFeverLabel"), "Max Fever : " + std::to_string(fever));
    EXPECT_EQ(label("coinAmountLabel"), Parvell::Util::Toolkit::FormatLongToString(2 * score));
    EXPECT_EQ(label("rubyAmountLabel"), Parvell::Util::Toolkit::FormatLongToString(rubies));
    EXPECT_EQ(miniGameView->GetHeader()->CoinLabel()->Text(),
              Parvell::Util::Toolkit::FormatLongToString(coinsBefore + 2 * score));

    // "CONFIRM" goes back to the main view and closes the modal.
    auto confirm = resultModal->Root()->Q<engine::ui::Button>("closeButton");
    ASSERT_TRUE(confirm);
    TapElement(eng, *confirm);
    ASSERT_TRUE(FramesUntil(eng, [&] { return !UIView::IsElementActive(resultModal->Root()); }, 10));
    EXPECT_TRUE(UIView::IsElementActive(mainView->Root()));
    EXPECT_FALSE(UIView::IsElementActive(miniGameView->Root()));
    EXPECT_FALSE(UIEvents::IsOpenModal);
    EXPECT_EQ(mainView->GetHeader()->CoinLabel()->Text(),
              Parvell::Util::Toolkit::FormatLongToString(coinsBefore + 2 * score));

    // The save reached the server: its copy of the record has the run.
    auto serverHasRun = [&] {
        const auto& me = AuthManager::Instance().Me();
        if (!me || !me->User || !me->User->Currency) return false;
        const auto coin = me->User->Currency->find("101");
        return me->User->GamePlayCount == 1 && me->User->MaxScore == score && me->User->MaxFever == fever &&
               coin != me->User->Currency->end() && coin->second == coinsBefore + 2 * score;
    };
    EXPECT_TRUE(FramesUntil(eng, serverHasRun, 600));
}

}  // namespace

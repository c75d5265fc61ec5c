// The mini-game's clocks, rush time and fevers.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/widget/Image.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "MiniGameFixture.h"

namespace {

using namespace minigame_test;

class HorseRushClockTest : public MiniGameFixture {
protected:
    std::string TimeText() { return Panel().GetParts().rushTimeText->GetText(); }
    float Timer() { return Panel().GetParts().timer->Value(); }
    float Bottom() { return Panel().GetParts().bottomSlider->Value(); }
    std::string BackgroundSprite() { return Panel().GetParts().background->Sprite(); }
    // Hits until a fever is on (at most `limit` hits).
    int HitsUntilFever(int limit = 200) {
        int hits = 0;
        while (!Panel().IsFever() && hits < limit) {
            PlainHits(1);
            ++hits;
        }
        return hits;
    }
};

TEST_F(HorseRushClockTest, ARunWaitsForItsFirstTouch) {
    StartMiniGame();
    Frames(300);
    EXPECT_FALSE(Panel().IsGameStart());
    EXPECT_FALSE(Panel().IsGameOver());
    EXPECT_FLOAT_EQ(Panel().LimitTime(), 180);
    EXPECT_FLOAT_EQ(Panel().RushTime(), 2);
    EXPECT_EQ(TimeText(), "03:00");
    EXPECT_FLOAT_EQ(Timer(), 1);
    EXPECT_FLOAT_EQ(Bottom(), 1);
    EXPECT_TRUE(runResults.empty());
}

TEST_F(HorseRushClockTest, TimeTextShowsMinutesAndSeconds) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{180, "03:00"}, {179.9f, "02:59"}, {120.0f, "02:00"}, {61, "01:01"}, {59.5f, "00:59"},
                 {0.9996f, "00:01"}, {0.4f, "00:00"}, {0, "00:00"}, {-0.01f, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(HorseRushPanel::FormatLimitTime(c.seconds), c.text) << c.seconds;
}

TEST_F(HorseRushClockTest, ClocksRunFromTheFirstTouchAndTheTextFollowsEveryTenthOfASecond) {
    StartMiniGame();
    PlainHits(1);
    EXPECT_TRUE(Panel().IsGameStart());
    Frames(60);
    EXPECT_LT(Panel().LimitTime(), 179);
    EXPECT_EQ(TimeText(), HorseRushPanel::FormatLimitTime(Panel().LimitTime()));
    EXPECT_NEAR(Timer(), Panel().LimitTime() / 180, 1e-5f);
    EXPECT_NEAR(Bottom(), Panel().RushTime() / 2, 1e-5f);
}

TEST_F(HorseRushClockTest, WithoutHitsTheRushClockEndsTheRunTwoSecondsAfterTheFirstTouch) {
    StartMiniGame();
    DealFrontUntil(Plain);
    Panel().Touch(Front().IsLeftCarrot());  // rush time is already full: the hit adds nothing
    EXPECT_EQ(Panel().Score(), 1);
    EXPECT_FLOAT_EQ(Panel().RushTime(), 2);
    int frames = 0;
    while (!Panel().IsGameOver() && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, 2.0, 0.15);
    EXPECT_FALSE(Panel().IsGameStart());
    ASSERT_EQ(runResults.size(), 1u);
    EXPECT_EQ(runResults[0], Result(1, 0, 0, -1));
    // Over: touches are refused and the clocks stay.
    const float limit = Panel().LimitTime();
    Panel().Touch(true);
    Frames(30);
    EXPECT_FLOAT_EQ(Panel().LimitTime(), limit);
    EXPECT_EQ(Panel().Score(), 1);
    EXPECT_EQ(runResults.size(), 1u);
}

TEST_F(HorseRushClockTest, AHitRefillsTheRushClockUpToItsCeiling) {
    StartMiniGame();
    PlainHits(1);
    Frames(60);
    const float before = Panel().RushTime();
    PlainHits(1);
    // Refilled by 0.4 s, less the frames of the card move.
    EXPECT_NEAR(Panel().RushTime(), before + 0.4f - 8 / 60.0f, 5 / 60.0f);
    PlainHits(5);
    EXPECT_LE(Panel().RushTime(), 2.0f);
    EXPECT_GT(Panel().RushTime(), 1.8f);
}

TEST_F(HorseRushClockTest, RushTimePerHitFallsWithTheRunsHits) {
    const struct {
        int hits;
        float value;
    } cases[] = {{0, 0.4f},     {100, 0.38f},   {200, 0.31f},   {300, 0.2f},
                 {19900, 0.2f}, {20000, 0.0f},  {25000, 0.0f},  {150, 0.35f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(HorseRushPanel::RushTimeFor(c.hits, 0.4f), c.value) << c.hits;
}

TEST_F(HorseRushClockTest, TheHundredthHitOfARunLowersTheRushTimePerHit) {
    StartMiniGame();
    EXPECT_FLOAT_EQ(Panel().AddRushTimeValue(), 0.4f);
    engine::Log::Capture log;
    PlainHits(81);  // into the first fever, where touches come at any pace
    ASSERT_TRUE(Panel().IsFever());
    for (int i = 0; i < 18; ++i) Panel().Touch(true);
    EXPECT_EQ(Panel().TotalComboCount(), 99);
    EXPECT_FLOAT_EQ(Panel().AddRushTimeValue(), 0.4f);
    Panel().Touch(true);
    EXPECT_FLOAT_EQ(Panel().AddRushTimeValue(), 0.38f);
    EXPECT_TRUE(log.Contains("addRushTimeValue: 0.38"));
}

TEST_F(HorseRushClockTest, TheFirstFeverStartsWhenBothCountsPassEighty) {
    StartMiniGame();
    engine::Log::Capture log;
    PlainHits(80);
    Frames(5);
    EXPECT_FALSE(Panel().IsFever());
    EXPECT_EQ(Panel().LevelComboCount(), 80);
    PlainHits(1);
    EXPECT_TRUE(Panel().IsFever());
    EXPECT_TRUE(log.Contains("###### F E V E R ######"));
    EXPECT_EQ(Panel().FeverLevel(), 1);
    EXPECT_EQ(Panel().LevelComboCount(), 0);
    EXPECT_EQ(Panel().ComboCount(), 81);
    EXPECT_EQ(Panel().CurrentFeverStreak(), 1);
    EXPECT_EQ(Panel().MaxFeverStreak(), 1);
    for (const auto& card : Cards()) EXPECT_TRUE(card->IsFever());
    EXPECT_EQ(BackgroundSprite(), Panel().FeverBgSprite());
    // The bottom slider shows the fever time.
    Frames(60);
    EXPECT_NEAR(Bottom(), (Panel().FeverTime() + 1.0f / 60) / 8, 1e-5f);  // before the frame's decrease
}

TEST_F(HorseRushClockTest, FeverTouchesAllHitForTwoWithoutRubiesAndNoSpacing) {
    StartMiniGame();
    PlainHits(81);
    ASSERT_TRUE(Panel().IsFever());
    const auto score = Panel().Score();
    const auto rubies = Panel().NormalDoubleScoreCount();
    // Three touches in one frame, on any side: all judged, all hits.
    Panel().Touch(true);
    Panel().Touch(false);
    Panel().Touch(true);
    EXPECT_EQ(Panel().Score(), score + 6);
    EXPECT_EQ(Panel().NormalDoubleScoreCount(), rubies);
    EXPECT_EQ(Panel().LevelComboCount(), 0);  // fever hits do not count towards the next fever
    Frames(20);
    // Every card stands at its place once the moves are over.
    const auto cards = Cards();
    for (std::size_t i = 0; i < cards.size(); ++i)
        EXPECT_FLOAT_EQ(cards[i]->GetTransform().LocalPosition().y, HorseRushPanel::PlaceY(static_cast<int>(i)));
}

TEST_F(HorseRushClockTest, AFeverEndsAfterEightSecondsAndItsCardsStayUntilDealt) {
    StartMiniGame();
    PlainHits(81);
    ASSERT_TRUE(Panel().IsFever());
    // Keep the rush clock up without touching the cards too often.
    for (int step = 0; step < 40 && Panel().IsFever(); ++step) {
        Panel().Touch(true);
        Frames(15);
    }
    Frames(30);
    EXPECT_FALSE(Panel().IsFever());
    EXPECT_FALSE(Panel().IsGameOver());
    EXPECT_EQ(BackgroundSprite(), Panel().NormalBgSprite());
    EXPECT_TRUE(Front().IsFever());  // dealt in the fever, not dealt since
    // Those cards still hit on either side and count towards the next fever, for 2 each but no ruby.
    const auto score = Panel().Score();
    const auto rubies = Panel().NormalDoubleScoreCount();
    Panel().Touch(!Front().IsLeftCarrot());
    WaitForMove();
    EXPECT_EQ(Panel().Score(), score + 2);
    EXPECT_EQ(Panel().NormalDoubleScoreCount(), rubies);
    EXPECT_EQ(Panel().LevelComboCount(), 1);
}

TEST_F(HorseRushClockTest, TheSecondFeverNeedsMoreHitsOutsideTheFirst) {
    StartMiniGame();
    PlainHits(81);
    ASSERT_TRUE(Panel().IsFever());
    while (Panel().IsFever()) {
        Panel().Touch(true);
        Frames(15);
    }
    ASSERT_FALSE(Panel().IsGameOver());
    // Level 1: more than 92 hits outside a fever and a combo above 84.
    PlainHits(92);
    Frames(2);
    EXPECT_FALSE(Panel().IsFever());
    PlainHits(1);
    EXPECT_TRUE(Panel().IsFever());
    EXPECT_EQ(Panel().FeverLevel(), 2);
    EXPECT_EQ(Panel().CurrentFeverStreak(), 2);
    EXPECT_EQ(Panel().MaxFeverStreak(), 2);
}

TEST_F(HorseRushClockTest, AComboBrokenByAMissHoldsTheFeverBack) {
    StartMiniGame();
    PlainHits(80);
    DealFrontUntil(Stone);
    Miss();
    Frames(40);  // the stun passes
    EXPECT_EQ(Panel().ComboCount(), 0);
    EXPECT_EQ(Panel().LevelComboCount(), 80);
    // The hits outside fevers are long past 80; the combo must pass 80 again.
    PlainHits(80);
    Frames(2);
    EXPECT_FALSE(Panel().IsFever());
    EXPECT_EQ(Panel().LevelComboCount(), 160);
    PlainHits(1);
    EXPECT_TRUE(Panel().IsFever());
}

TEST_F(HorseRushClockTest, FeverLevelStopsAtNine) {
    StartMiniGame();
    for (int fever = 1; fever <= 12; ++fever) {
        Panel().LevelUpFever();
        EXPECT_EQ(Panel().FeverLevel(), std::min(fever, 9)) << fever;
        EXPECT_EQ(Panel().CurrentFeverStreak(), fever);
    }
    EXPECT_EQ(Panel().MaxFeverStreak(), 12);
}

TEST_F(HorseRushClockTest, AStreakAtTheMissionCountFindsTheAlbumsMissionPhoto) {
    StartMiniGame();
    ASSERT_EQ(HorseRushManager::Instance().MissionFeverCount(), 3);
    ASSERT_EQ(Game().SelectedMinigameAlbum()->ID, 1002);
    Panel().LevelUpFever();
    Panel().LevelUpFever();
    EXPECT_EQ(Panel().MissionSuccessPhotoID(), -1);
    EXPECT_TRUE(toasts.empty());
    Panel().LevelUpFever();
    EXPECT_EQ(Panel().MissionSuccessPhotoID(), 15);
    const std::string albumName = Parvell::Util::Local::GetLocalizedCSVString(Data().GetAlbumData(1002)->Name);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], Parvell::Util::Local::GetLocalizedUIString("SEXY_MODE_UNLOCKED", {albumName}));
    // Not owned until the run is paid: the next fever repeats the notice for the same photo.
    EXPECT_FALSE(Owned(15));
    Panel().LevelUpFever();
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_EQ(Panel().MissionSuccessPhotoID(), 15);
}

TEST_F(HorseRushClockTest, AnAlbumWhoseMissionPhotosAreOwnedGivesNoNotice) {
    record.photoList = {1, 11, 15, 21};
    StartMiniGame();
    for (int i = 0; i < 4; ++i) Panel().LevelUpFever();
    EXPECT_EQ(Panel().MissionSuccessPhotoID(), -1);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(HorseRushClockTest, LeavingTheViewStopsTheClocksAndTheNextRunStartsAfresh) {
    StartMiniGame();
    PlainHits(10);
    Frames(30);
    objects.panelObject->SetActive(false);
    const float limit = Panel().LimitTime();
    Frames(600);
    EXPECT_FALSE(Panel().IsGameStart());
    EXPECT_FLOAT_EQ(Panel().LimitTime(), limit);
    EXPECT_TRUE(runResults.empty());  // neither ended nor paid
    StartRun();
    EXPECT_TRUE(objects.panelObject->ActiveSelf());
    EXPECT_FALSE(Panel().IsGameStart());
    EXPECT_FLOAT_EQ(Panel().LimitTime(), 180);
    EXPECT_EQ(Panel().Score(), 0);
    EXPECT_EQ(Panel().ComboCount(), 0);
    EXPECT_EQ(TimeText(), "03:00");
    EXPECT_EQ(Panel().GetParts().scoreText->GetText(), "0");
}

TEST_F(HorseRushClockTest, RunsTakeTheirBackgroundsFromTheMiniGameAlbum) {
    StartMiniGame(false);
    EXPECT_EQ(Panel().NormalBgSprite(), HorseRushPanel::NORMAL_BG_PATH);
    EXPECT_EQ(Panel().FeverBgSprite(), HorseRushPanel::FEVER_BG_PATH);
    StartRun();
    EXPECT_EQ(Panel().NormalBgSprite(), "P/11");  // the default photo of album 1002
    EXPECT_EQ(Panel().FeverBgSprite(), "P/16");   // its full-collection photo
    EXPECT_EQ(BackgroundSprite(), "P/11");
    Game().SetMinigameType(Parvell::Manager::GameManager::MinigameType::Sexy);
    StartRun();
    EXPECT_EQ(Panel().NormalBgSprite(), "P/15");  // the mission photo
    // Album 1003 has neither a mission nor a full-collection photo: those stay.
    Game().SetSelectedMinigameAlbum(1003);
    StartRun();
    EXPECT_EQ(Panel().NormalBgSprite(), "P/15");
    EXPECT_EQ(Panel().FeverBgSprite(), "P/16");
}

}  // namespace

// Starting and paying mini-game runs, the run allowance and the heart roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/widget/Button.h"
#include "MiniGameFixture.h"
#include "support/LogCheck.h"

namespace {

using namespace minigame_test;

// Pays and starts mini-game runs through the manager singleton and checks the goods, records,
// toasts and saves that follow. Most tests skip real play: StartMiniGame(false) sets the game up
// without a run, and GameOver is then called directly with chosen figures. After its leading flag
// those figures are the score, the gold carrots, the fever streak and the mission photo id, where
// -1 means no mission. Goods and records are read right after the call, while saves are looked for
// only after a few frames. The remaining tests cover the start of a run, the daily allowance and
// the random heart amount.
class HorseRushManagerRunTest : public MiniGameFixture {
protected:
    HorseRushManager& Manager() { return HorseRushManager::Instance(); }
};

TEST_F(HorseRushManagerRunTest, ARunPaysTwiceItsScoreInCoinsAndItsGoldCarrotsInRubies) {
    record.maxScore = 50;
    record.gamePlayCount = 7;
    record.maxFever = 4;
    StartMiniGame(false);
    Currency().SetGoods(101, 1000);
    Currency().SetGoods(102, 10);
    // Dropped here so that the count of one below covers only what is saved from this point on.
    saves.clear();
    Manager().GameOver(false, 120, 4, 1, -1);
    // Coins are 1000 + 2 * 120 = 1240 and rubies 10 + 4 = 14. The best fever stays 4 because this
    // run reached only 1.
    EXPECT_EQ(Currency().GetGoods(101), 1240);
    EXPECT_EQ(Currency().GetGoods(102), 14);
    EXPECT_EQ(Manager().PlayCount(), 8);
    EXPECT_EQ(Manager().MaxScore(), 120);
    EXPECT_EQ(Manager().MaxFever(), 4);
    ASSERT_EQ(runResults.size(), 1u);
    EXPECT_EQ(runResults[0], Result(120, 4, 1, -1));  // undoubled
    Frames(3);
    // The score, the play count and the currency of a run arrive together in a single save.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["maxScore"], 120);
    EXPECT_EQ(saves[0]["gamePlayCount"], 8);
    EXPECT_EQ(saves[0]["currency"]["101"], 1240);
    EXPECT_EQ(record.maxScore, 120);
}

TEST_F(HorseRushManagerRunTest, ALowerScoreKeepsTheBestButCountsThePlay) {
    record.maxScore = 500;
    record.gamePlayCount = 2;
    StartMiniGame(false);
    Manager().GameOver(false, 120, 0, 6, -1);
    // The records move independently: the best score keeps its 500 against 120, while this run's
    // streak of 6 still becomes the best fever.
    EXPECT_EQ(Manager().MaxScore(), 500);
    EXPECT_EQ(Manager().PlayCount(), 3);
    EXPECT_EQ(Manager().MaxFever(), 6);
}

TEST_F(HorseRushManagerRunTest, TheMissionPhotoIsGrantedAndMayCompleteItsAlbum) {
    record.photoList = {1, 11, 12, 13, 14, 21};  // album 1002 lacks only its mission photo
    StartMiniGame(false);
    ASSERT_EQ(Manager().MissionFeverCount(), 3);
    // A streak of exactly 3 meets the mission count of 3, so the limit is inclusive. Photo 15
    // fills the last gap of the album, which in turn grants photo 16 and its toast.
    Manager().GameOver(false, 300, 0, 3, 15);
    EXPECT_TRUE(Owned(15));
    EXPECT_TRUE(Owned(16));  // the full-collection photo of the completed album
    EXPECT_EQ(toasts, std::vector<std::string>{rules_test::Text("COLLECTION_REWARD_RECEIVED")});
    ASSERT_EQ(runResults.size(), 1u);
    EXPECT_EQ(runResults[0], Result(300, 0, 3, 15));
    Frames(3);
    ASSERT_FALSE(saves.empty());
    const auto sent = saves.back()["photoList"].get<std::vector<int>>();
    EXPECT_NE(std::find(sent.begin(), sent.end(), 15), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), 16), sent.end());
}

TEST_F(HorseRushManagerRunTest, AMissionPhotoThatLeavesGapsGivesNoFullCollection) {
    StartMiniGame(false);
    // The streak of 5 wins photo 15, but the record was not given the other photos of the album,
    // so neither photo 16 nor a toast follows.
    Manager().GameOver(false, 10, 0, 5, 15);
    EXPECT_TRUE(Owned(15));
    EXPECT_FALSE(Owned(16));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(HorseRushManagerRunTest, AStreakBelowTheMissionCountWinsNoPhoto) {
    StartMiniGame(false);
    Manager().GameOver(false, 10, 0, 2, 15);
    EXPECT_FALSE(Owned(15));
    ASSERT_EQ(runResults.size(), 1u);
    // The result still carries the mission photo id although the photo was not won, so the id in a
    // result does not prove a grant.
    EXPECT_EQ(std::get<3>(runResults[0]), 15);
}

TEST_F(HorseRushManagerRunTest, AnUnknownMissionPhotoIsLoggedAndNotGranted) {
    StartMiniGame(false);
    engine::Log::Capture log;
    testsupport::ExpectLog expectUnknown(engine::LogLevel::Error, "[HorseRushManager] mission photo 999 is not in the data; not granted", 1);
    Manager().GameOver(false, 10, 1, 5, 999);
    EXPECT_TRUE(log.Contains("mission photo 999"));
    // A bad photo id does not hold up the payment: 2 * 10 = 20 coins are paid and the result is
    // still reported.
    EXPECT_EQ(Currency().GetGoods(101), 20);
    EXPECT_EQ(runResults.size(), 1u);
}

TEST_F(HorseRushManagerRunTest, GameStartShowsThePanelAndReadsTheMissionCount) {
    StartMiniGame(false);
    // The panel stays hidden until GameStart activates it.
    EXPECT_FALSE(objects.panelObject->ActiveSelf());
    EXPECT_EQ(Manager().GetHorseRushPanel(), objects.panel);
    Manager().GameStart(false, true);
    EXPECT_TRUE(objects.panelObject->ActiveSelf());
    EXPECT_FALSE(Panel().IsGameOver());
    EXPECT_EQ(Manager().MissionFeverCount(), 3);
}

TEST_F(HorseRushManagerRunTest, TheViewStartsTheRunBeforeItShowsTheMiniGameObject) {
    // The main interface keeps the mini-game object (the canvas) inactive outside the mini-game
    // view, starts the run first and only then activates the object.
    StartMiniGame(false);
    objects.canvasObject->SetActive(false);
    Frames(1);
    Manager().GameStart(false, false);
    // GameStart activates the panel, yet its parent canvas is still off, so the panel is not
    // active in the hierarchy. The run must survive this gap and be playable once the canvas comes
    // on.
    EXPECT_FALSE(objects.panelObject->ActiveInHierarchy());
    objects.canvasObject->SetActive(true);
    Frames(1);
    EXPECT_FALSE(Panel().IsGameOver());
    // A plain card makes the score exactly 1; a gold carrot would give 2.
    DealFrontUntil(Plain);
    (Front().IsLeftCarrot() ? Panel().GetParts().leftButton : Panel().GetParts().rightButton)->Click();
    EXPECT_EQ(Panel().Score(), 1);
    EXPECT_TRUE(Panel().IsGameStart());
    // Any modal hides the object again: the clocks stop, nothing is paid.
    objects.canvasObject->SetActive(false);
    const float limit = Panel().LimitTime();
    // 300 frames are 5 s at 60 frames a second, so a clock that still ran while hidden would show
    // clearly in the limit.
    Frames(300);
    EXPECT_FLOAT_EQ(Panel().LimitTime(), limit);
    EXPECT_TRUE(runResults.empty());
}

TEST_F(HorseRushManagerRunTest, GameStartWithoutAPanelIsLogged) {
    StartGame();
    engine::Log::Capture log;
    testsupport::ExpectLog expectNoPanel(engine::LogLevel::Error, "[HorseRushManager] no mini-game panel is assigned; the run cannot start", 1);
    // StartGame brings up the game without a mini-game panel, so the manager has nothing to show
    // and reports an error instead.
    Manager().GameStart(false, false);
    EXPECT_TRUE(log.Contains("no mini-game panel"));
}

TEST_F(HorseRushManagerRunTest, RunsAreCountedAgainstTheAllowanceWhichNothingConsults) {
    StartMiniGame(false);
    EXPECT_EQ(Manager().HorseRushEntryCount(), 1);
    EXPECT_EQ(Manager().HorseRushFreeEntryCount(), 1);
    // The first argument picks the counter that pays for the run. Two runs with false take the
    // entry count from 1 to -1, and one with true takes the free count from 1 to 0.
    Manager().GameOver(false, 1, 0, 0, -1);
    Manager().GameOver(false, 1, 0, 0, -1);
    Manager().GameOver(true, 1, 0, 0, -1);
    EXPECT_EQ(Manager().HorseRushEntryCount(), -1);  // no lower bound
    EXPECT_EQ(Manager().HorseRushFreeEntryCount(), 0);
    EXPECT_EQ(Manager().PlayCount(), 3);
    // Entry rules.
    EXPECT_FALSE(Manager().CanEnterHorseRush(true, false));
    EXPECT_FALSE(Manager().CanEnterHorseRush(false, false));
    // Of the four combinations only false with true lets the player in. It does so here with the
    // entry count at -1, so the count plays no part in the answer.
    EXPECT_TRUE(Manager().CanEnterHorseRush(false, true));
    EXPECT_FALSE(Manager().CanEnterHorseRush(true, true));
}

TEST_F(HorseRushManagerRunTest, TheAllowanceRenewsOnceADay) {
    std::int64_t now = 1717243200000LL;  // 2024-06-01 12:00 UTC
    engine::Clock::SetLocalOffsetMinutes(540);  // 21:00 local
    // The clock reads now by reference, so adding to the variable below moves the game's time.
    engine::Clock::SetSource([&] { return now; });
    StartMiniGame(false);
    Manager().ResetEntry();
    EXPECT_EQ(Manager().HorseRushEntryCount(), 2);
    EXPECT_EQ(Manager().HorseRushFreeEntryCount(), 2);
    EXPECT_EQ(engine::Clock::LocalDate(Manager().HorseRushResetTime()), "2024-06-01");
    // The reset time is the start of the local day and not the moment of the reset: 21:00 local
    // less 21 hours.
    EXPECT_EQ(Manager().HorseRushResetTime(), 1717243200000LL - 21 * 3600000LL);  // local midnight
    Manager().GameOver(false, 1, 0, 0, -1);
    now += 2 * 3600000LL;  // 23:00 local, the same day
    Manager().ResetEntry();
    // Still 1, the 2 of the renewal less the run just played: a second reset on the same local day
    // gives nothing back.
    EXPECT_EQ(Manager().HorseRushEntryCount(), 1);
    now += 2 * 3600000LL;  // 01:00 the next day
    Manager().ResetEntry();
    EXPECT_EQ(Manager().HorseRushEntryCount(), 2);
    EXPECT_EQ(engine::Clock::LocalDate(Manager().HorseRushResetTime()), "2024-06-02");
    // The source refers to a local variable and must be removed before the test returns. The
    // checks above are EXPECTs, which do not leave the test on failure, so these two lines are
    // still reached.
    engine::Clock::SetSource(nullptr);
    engine::Clock::ResetLocalOffset();
}

TEST_F(HorseRushManagerRunTest, HeartAmountByStreak) {
    StartGame();
    EXPECT_EQ(Manager().GetHeartAmount(0), 0);
    EXPECT_EQ(Manager().GetHeartAmount(-3), 0);
    // A fixed seed repeats the same rolls in each run of the test, so the tolerances below cannot
    // fail now and then by chance.
    engine::Random::InitState(99);
    const int rolls = 40000;
    std::map<int, int> counts;
    for (int i = 0; i < rolls; ++i) counts[Manager().GetHeartAmount(3)]++;
    // Checked before counts is indexed, because operator[] on a map adds a missing key and would
    // hide an amount that never came up.
    EXPECT_EQ(counts.size(), 4u);  // 0, 1, 2, 3
    EXPECT_EQ(counts.begin()->first, 0);
    EXPECT_EQ(counts.rbegin()->first, 3);
    // A streak of 3 gives 0 to 3 hearts with equal chance, a quarter each. The share of 2 is not
    // checked by itself, but it is what the other three leave over.
    EXPECT_NEAR(counts[0] / double(rolls), 0.25, 0.01);
    EXPECT_NEAR(counts[1] / double(rolls), 0.25, 0.01);
    EXPECT_NEAR(counts[3] / double(rolls), 0.25, 0.01);
    int nothing = 0;
    // A streak of 1 gives 0 or 1 heart, so about half of the 1000 rolls give nothing; each true
    // comparison adds one.
    for (int i = 0; i < 1000; ++i) nothing += Manager().GetHeartAmount(1) == 0;
    EXPECT_NEAR(nothing / 1000.0, 0.5, 0.06);
}

}  // namespace

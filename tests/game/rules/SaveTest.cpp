// The progress save: what it sends, and how a failed save is sent again.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>
#include <utility>

#include "server/service/PlainSaveBody.h"
#include "server/service/Requests.h"
#include "support/RulesFixture.h"
#include "support/LogCheck.h"

namespace {

using namespace rules_test;

// Follows progress from the game's state to the service and back: the game builds a save, the
// fixture's service collects it in saves and, unless told to fail, stores it in record. The tests
// set record and tuning before StartGame, which reads them, then change balances or draw photos
// and step frames until the answer is in. Failures are injected with failSaves and failCode, and
// failed attempts are collected in saves as well, so its size counts sends, not successes.
class SaveTest : public RulesFixture {};

TEST_F(SaveTest, TheRecordCarriesOwnershipBalancesAndStatistics) {
    record.photoList = {21, 1, 11};  // any order: the save lists them in collection order
    record.currency = {{"101", 5000}, {"102", 0}, {"103", 7}};
    record.maxScore = 120;
    record.maxFever = 4;
    record.gamePlayCount = 7;
    StartGame();
    // Ten coin draws cost 1000, so this leaves exactly 0 coins to be sent. It also replaces the
    // 5000 of the record, which shows that the save takes the live balance.
    Currency().SetGoods(101, 1000);
    Game().Gacha(10, false);  // ten coin photos, some drawn twice
    Frames(3);
    ASSERT_EQ(saves.size(), 1u);
    const ojson& sent = saves[0];
    const auto owned = Collection().GetOwnedPhotoList();
    EXPECT_EQ(sent["photoList"], ojson(owned));
    // A set drops repeats, so equal sizes mean that no photo is listed twice even though some were
    // drawn twice.
    EXPECT_EQ(std::set<int>(owned.begin(), owned.end()).size(), owned.size());
    std::vector<std::string> keys;
    for (const auto& [key, value] : sent["currency"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"101", "102", "103"}));
    EXPECT_EQ(sent["currency"]["101"], 0);
    // Compared with the live balance because repeated photos pay out rubies, so the amount depends
    // on the draws.
    EXPECT_EQ(sent["currency"]["102"], Currency().GetGoods(102));
    EXPECT_EQ(sent["currency"]["103"], 7);
    EXPECT_EQ(sent["maxScore"], 120);
    EXPECT_EQ(sent["maxFever"], 4);
    EXPECT_EQ(sent["gamePlayCount"], 7);
    // The service's copy now holds exactly the owned photos, each once.
    EXPECT_EQ(record.photoList, owned);
}

// The back end refuses a save that leaves out any part of the record or names a member twice:
// every save the game builds must pass it, even from a record that held fewer balances.
TEST_F(SaveTest, EverySaveTheGameSendsIsOneTheServerStores) {
    record.photoList = {1, 11};
    // Only one balance is in the record, so the game has to supply 101 and 103 itself for the
    // three that are expected below.
    record.currency = {{"102", 40}};
    StartGame();
    Game().Save();
    Currency().SetGoods(101, 1000);
    // The largest balance possible; it has to reach the service in a form its reader still
    // accepts.
    Currency().SetGoods(103, INT64_MAX);
    Game().Gacha(10, false);
    Frames(3);
    ASSERT_EQ(saves.size(), 2u);
    for (const ojson& sent : saves) {
        // The service reads the record from inside a "data" member, so the save is wrapped the
        // same way here.
        const std::string body = ojson{{"data", sent}}.dump();
        std::string error;
        const auto stored = server::ReadUpdateRequest(body, server::RequestLimits{}, error);
        // Stops the test when the body was refused, since the next line reads through the result.
        ASSERT_TRUE(stored) << body << ": " << error;
        EXPECT_EQ(stored->currency.size(), 3u) << body;
        // The game's saves take the service's fast reading, not only the full one.
        EXPECT_TRUE(server::ReadPlainSaveBody(body, server::RequestLimits{})) << body;
    }
}

// With the random source seeded, a run of draws sends the same saves, text for text, and after
// each answer the game holds the record the service answered; a record taken before an answer
// stays as it was.
TEST_F(SaveTest, SeededDrawsSendTheSameSavesAndHoldEachAnswer) {
    record.currency = {{"101", 2100}, {"102", 50}, {"103", 5}};
    record.maxScore = 120;
    record.maxFever = 4;
    record.gamePlayCount = 7;
    StartGame();
    const auto& auth = AuthManager::Instance();
    const struct {
        GachaType type;
        // The first ten draws cost 1000 coins and add six new photos; the four repeats pay 8
        // rubies, taking 50 to 58. The ruby draw then costs 50 and the heart draw 5. The last ten
        // add three photos, and seven repeats pay 14 rubies, taking 8 to 22.
        int count;
    } draws[] = {{GachaType::Coin, 10}, {GachaType::Ruby, 1}, {GachaType::Heart, 1}, {GachaType::Coin, 10}};
    std::vector<std::string> sent, held;
    for (const auto& draw : draws) {
        // Keeps the old record alive across the answer. Its text must not change, so an answer has
        // to put a new record in place and not edit the one that others may still hold.
        const auto before = auth.Me();
        ASSERT_NE(before, nullptr);
        const std::string beforeText = before->ToString();
        // Gacha draws in the current type, so the type has to be set before each call.
        Game().SetCurrentGachaType(draw.type);
        Game().Gacha(draw.count, false);
        // Gives the answer time to arrive before the held record is read; the next draw then
        // starts from the answered state.
        Frames(2);
        EXPECT_EQ(before->ToString(), beforeText);
        ASSERT_NE(auth.Me(), nullptr);
        ASSERT_NE(auth.Me()->User, nullptr);
        held.push_back(auth.Me()->ToString());
        EXPECT_EQ(*auth.Me()->User->PhotoList, record.photoList);
    }
    for (const ojson& save : saves) sent.push_back(save.dump());
    // Compared as text, so the order of the members counts as well as their values. These lists
    // depend on the seed and on the order of the draws: a change in how random values are used can
    // alter each of them.
    const std::vector<std::string> expectedSaves = {
        R"({"photoList":[1,3,11,12,21,24,28,29,30],"currency":{"101":1100,"102":58,"103":5},"maxScore":120,"maxFever":4,"gamePlayCount":7})",
        R"({"photoList":[1,3,4,11,12,21,24,28,29,30],"currency":{"101":1100,"102":8,"103":5},"maxScore":120,"maxFever":4,"gamePlayCount":7})",
        R"({"photoList":[1,3,4,11,12,14,21,24,28,29,30],"currency":{"101":1100,"102":8,"103":0},"maxScore":120,"maxFever":4,"gamePlayCount":7})",
        R"({"photoList":[1,3,4,11,12,14,21,24,25,26,27,28,29,30],"currency":{"101":100,"102":22,"103":0},"maxScore":120,"maxFever":4,"gamePlayCount":7})",
    };
    const std::vector<std::string> expectedHeld = {
        "Ok: True, User: PhotoList: 1, 3, 11, 12, 21, 24, 28, 29, 30, Currency: 101: 1100, 102: 58, 103: 5, GamePlayCount: 7, MaxScore: 120, MaxFever: 4, RemoteData: ",
        "Ok: True, User: PhotoList: 1, 3, 4, 11, 12, 21, 24, 28, 29, 30, Currency: 101: 1100, 102: 8, 103: 5, GamePlayCount: 7, MaxScore: 120, MaxFever: 4, RemoteData: ",
        "Ok: True, User: PhotoList: 1, 3, 4, 11, 12, 14, 21, 24, 28, 29, 30, Currency: 101: 1100, 102: 8, 103: 0, GamePlayCount: 7, MaxScore: 120, MaxFever: 4, RemoteData: ",
        "Ok: True, User: PhotoList: 1, 3, 4, 11, 12, 14, 21, 24, 25, 26, 27, 28, 29, 30, Currency: 101: 100, 102: 22, 103: 0, GamePlayCount: 7, MaxScore: 120, MaxFever: 4, RemoteData: ",
    };
    EXPECT_EQ(sent, expectedSaves);
    EXPECT_EQ(held, expectedHeld);
}

// A balance is 64 bits wide in the game but 32 in the save. 2147483648, one past the limit, must
// be sent as 2147483647; a plain narrowing would typically turn it into a negative number.
// CreateSaveData is read directly, so nothing needs to be sent.
TEST_F(SaveTest, BalancesBeyondThirtyTwoBitsAreSentSaturated) {
    StartGame();
    const struct {
        std::int64_t balance;
        int sent;
    } cases[] = {{0, 0}, {2147483647, 2147483647}, {2147483648LL, 2147483647}, {INT64_MAX, 2147483647}};
    for (const auto& c : cases) {
        Currency().SetGoods(102, c.balance);
        EXPECT_EQ(Game().CreateSaveData().Currency->at("102"), c.sent) << c.balance;
    }
}

TEST_F(SaveTest, AFailedSaveIsSentAgainWithTheLatestState) {
    StartGame();
    testsupport::ExpectLog expectFailed(engine::LogLevel::Error, "UpdateMe 호출 실패", 1);
    testsupport::ExpectLog expectRetry(engine::LogLevel::Warning, "[GameManager] sending the progress again", 1);
    // Fails one attempt only, so the retry gets through.
    failSaves = 1;
    Currency().SetGoods(101, 10);
    Game().Save();
    Frames(3);
    ASSERT_EQ(saves.size(), 1u);
    // The retry must build its data when it is sent. If it repeated the first body, 10 would be
    // stored and the 20 would be lost.
    Currency().SetGoods(101, 20);  // changed without a save of its own
    Frames(70);                    // the retry waits a second
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[1]["currency"]["101"], 20);
    EXPECT_EQ(record.currency["101"], 20);
    Frames(300);
    EXPECT_EQ(saves.size(), 2u);  // nothing more once one got through
}

// The first save fails and the second gets through. A retry of the first would at best repeat what
// is stored, so none is expected in the 200 frames, well over the one-second wait.
TEST_F(SaveTest, ANewerSaveMakesTheRetryOfAnOlderOneUnneeded) {
    StartGame();
    testsupport::ExpectLog expectFailed(engine::LogLevel::Error, "UpdateMe 호출 실패", 1);
    failSaves = 1;
    Currency().SetGoods(101, 10);
    Game().Save();
    Currency().SetGoods(101, 30);
    Game().Save();
    Frames(200);
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0]["currency"]["101"], 10);
    EXPECT_EQ(saves[1]["currency"]["101"], 30);
    EXPECT_EQ(record.currency["101"], 30);
}

TEST_F(SaveTest, RetriesStopAfterAFewAttempts) {
    StartGame();
    failSaves = 100;
    engine::Log::Capture log;
    testsupport::ExpectLog expectFailed(engine::LogLevel::Error, "UpdateMe 호출 실패", 6);
    testsupport::ExpectLog expectRetry(engine::LogLevel::Warning, "[GameManager] sending the progress again", 5);
    testsupport::ExpectLog expectGaveUp(engine::LogLevel::Error, "[GameManager] progress save failed 6 times", 1);
    Game().Save();
    // 40 seconds at 60 frames a second, long enough for all five retries and for a sixth, unwanted
    // one to show itself.
    Frames(60 * 40);
    EXPECT_EQ(saves.size(), 6u);  // the save and five retries
    EXPECT_TRUE(log.Contains("progress save failed 6 times"));
}

// What one error code leads to. Unavailable may pass, so it is tried six times; the other two
// codes are refusals, which sending again would not change, so they are sent once. toast is a text
// key, and logged is part of the give-up message.
struct UnsavedCase {
    const char* name;
    engine::backend::ErrorCode code;
    std::size_t sends;  // the save and its retries
    const char* toast;
    const char* logged;
};
void PrintTo(const UnsavedCase& c, std::ostream* out) { *out << c.name; }

class SaveFailureTest : public SaveTest, public ::testing::WithParamInterface<UnsavedCase> {};

// Three rounds of failure with one success between the second and third. The toast count goes 1,
// 1, 2: the first round tells the player, the second stays quiet, and the success allows the third
// to tell again.
TEST_P(SaveFailureTest, ProgressThatStaysUnsavedIsToldOnceAndARefusalIsNotRetried) {
    const UnsavedCase& c = GetParam();
    StartGame();
    ListenUI();
    engine::Log::Capture log;
    // Each failing attempt, each retry and each give-up is logged.
    testsupport::ExpectLog expectFailed(engine::LogLevel::Error, "UpdateMe 호출 실패");
    std::optional<testsupport::ExpectLog> expectRetry;
    // Only a case with retries expects this line; a refusal has sends 1 and logs no retry.
    if (c.sends > 1) expectRetry.emplace(engine::LogLevel::Warning, "[GameManager] sending the progress again");
    testsupport::ExpectLog expectGaveUp(engine::LogLevel::Error, c.logged);
    failSaves = 100;
    failCode = c.code;
    Currency().SetGoods(101, 10);
    Game().Save();
    Frames(60 * 40);
    EXPECT_EQ(saves.size(), c.sends);
    EXPECT_EQ(toasts, (std::vector<std::string>{Text(c.toast)}));
    EXPECT_TRUE(log.Contains(c.logged));

    // Told once: a further change that cannot be saved either says nothing new.
    Game().Save();
    Frames(60 * 40);
    EXPECT_EQ(toasts.size(), 1u);

    // A save that gets through clears it: the next failure is told again.
    failSaves = 0;
    Game().Save();
    Frames(3);
    // Proves that the save was stored, since the toast may only come again after a success.
    EXPECT_EQ(record.currency["101"], 10);
    failSaves = 100;
    Game().Save();
    Frames(60 * 40);
    EXPECT_EQ(toasts.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, SaveFailureTest,
    ::testing::Values(
        UnsavedCase{"Unavailable", engine::backend::ErrorCode::Unavailable, 6, "SAVE_FAILED", "progress save failed 6 times"},
        UnsavedCase{"InvalidArgument", engine::backend::ErrorCode::InvalidArgument, 1, "SAVE_REFUSED",
                    "the server refused the progress save"},
        UnsavedCase{"Unauthenticated", engine::backend::ErrorCode::Unauthenticated, 1, "SAVE_REFUSED",
                    "the server refused the progress save"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, NegativeValuesInTheRecordStartAtZeroAndAreNeverSent) {
    record.currency = {{"101", 50}, {"102", -5}, {"103", 7}};
    record.gamePlayCount = -3;
    record.maxScore = -1;
    record.maxFever = -2;
    // Set up before StartGame, because the balances are read, and the warning is logged, during
    // start-up.
    testsupport::ExpectLog expectNegative(engine::LogLevel::Warning, "[CurrencyManager] server balance of goods 102 is negative (-5); it starts at 0", 1);
    engine::Log::Capture log;
    StartGame();
    EXPECT_EQ(Currency().GetGoods(102), 0);
    EXPECT_EQ(Currency().GetGoods(101), 50);
    EXPECT_TRUE(log.Contains("server balance of goods 102 is negative"));
    // Built without sending, to show that the statistics too are raised to 0: -3, -1 and -2 must
    // not go back to the service.
    const UserDto sent = Game().CreateSaveData();
    EXPECT_EQ(sent.Currency->at("102"), 0);
    EXPECT_EQ(sent.GamePlayCount, 0);
    EXPECT_EQ(sent.MaxScore, 0);
    EXPECT_EQ(sent.MaxFever, 0);
}

// The mission count is the tuning value less two: "5" gives 3. The statistics are taken from the
// record unchanged.
TEST_F(SaveTest, StatisticsComeFromTheRecordAndTheMissionCountFromTheTuning) {
    record.maxScore = 120;
    record.maxFever = 4;
    record.gamePlayCount = 7;
    tuning["MISSION_FEVER_COUNT"] = "5";
    StartGame();
    auto& horseRush = HorseRushManager::Instance();
    EXPECT_EQ(horseRush.MaxScore(), 120);
    EXPECT_EQ(horseRush.MaxFever(), 4);
    EXPECT_EQ(horseRush.PlayCount(), 7);
    EXPECT_EQ(horseRush.MissionFeverCount(), 3);
    EXPECT_EQ(horseRush.HorseRushEntryCount(), 1);
    EXPECT_EQ(horseRush.HorseRushFreeEntryCount(), 1);
}

// Fits the same reduction by two applied to 0. Unlike an unreadable value, a missing one is not
// replaced by the maximum.
TEST_F(SaveTest, AMissingMissionTuningValueGivesMinusTwo) {
    tuning.erase("MISSION_FEVER_COUNT");
    testsupport::ExpectLog expectMissing(engine::LogLevel::Error, "[DataManager] GlobalValue record MISSION_FEVER_COUNT is missing from Data/GlobalValue", 1);
    StartGame();
    EXPECT_EQ(HorseRushManager::Instance().MissionFeverCount(), -2);
}

// text is the tuning value as written, and logged is the end of the message it must cause, after
// the value's name.
struct BadCount {
    const char* name;
    const char* text;
    const char* logged;
};

class BadMissionCountTest : public SaveTest, public ::testing::WithParamInterface<BadCount> {};

TEST_P(BadMissionCountTest, PutsTheMissionPhotoOutOfReach) {
    tuning["MISSION_FEVER_COUNT"] = GetParam().text;
    testsupport::ExpectLog expectBad(engine::LogLevel::Error, std::string("tuning value MISSION_FEVER_COUNT ") + GetParam().logged);
    // Here the result is the full maximum, 2147483647, without the two that a readable count
    // loses.
    StartGame();
    // No fever streak reaches it, where reading the count as 0 would give it to every run.
    EXPECT_EQ(HorseRushManager::Instance().MissionFeverCount(), std::numeric_limits<std::int32_t>::max());
}

INSTANTIATE_TEST_SUITE_P(Counts, BadMissionCountTest,
                         ::testing::Values(BadCount{"Unreadable", "five", "is not an integer"},
                                           BadCount{"Negative", "-1", "is -1, below zero"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

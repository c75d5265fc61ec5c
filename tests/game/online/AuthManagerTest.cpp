// The sign-in flow, the daily login event, saves and sign-out with a scripted back end.
#include "ScriptedBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/settings/SettingsStore.h"
#include "game/online/AnalyticsManager.h"
#include "game/online/AuthManager.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include "support/LogCheck.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace {

using online_test::InstalledBackend;
using online_test::ojson;
using Parvell::Manager::AnalyticsLogType;
using Parvell::Manager::AnalyticsManager;

// Milliseconds since the Unix epoch, the unit of the clock source installed below.
constexpr std::int64_t kNoon = 1717243200000LL;  // 2024-06-01 12:00:00 UTC
constexpr std::int64_t kDay = 86400000LL;

// Runs the sign-in flow against a scripted back end and a clock the test moves by hand. A test
// first fills in the back end (`current`, `signInUser`, `handler`, `remote`) and the settings,
// then calls Start, then reads the journal, the sent events and the captured log. What is set up
// after Start comes too late for the start-up steps.
class AuthManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With no offset the local day is the UTC day, so the expected login times read the same
        // on a machine in whatever time zone.
        engine::Clock::SetLocalOffsetMinutes(0);
        // The lambda reads `now` at each call, so adding to `now` moves the date at once. Running
        // frames does not move it: frame time and this clock are separate.
        engine::Clock::SetSource([this] { return now; });
    }
    // The clock source captures this fixture, so it has to be removed before the fixture is
    // destroyed. The engine is torn down first, with the test's clock still in place.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Clock::SetSource(nullptr);
        engine::Clock::ResetLocalOffset();
    }
    // Brings the manager up and runs enough frames for a returning player's whole sign-in. A first
    // login also has a three second wait, so its tests run more frames afterwards.
    AuthManager& Start() {
        AuthManager& auth = AuthManager::Instance();
        Frames(12);  // each awaited step resumes on a later frame
        return auth;
    }
    // Both times are in milliseconds: creation, then last sign-in. The fixed id is the one the
    // clipboard and analytics checks look for.
    static engine::backend::AuthUser User(std::uint64_t created, std::uint64_t last) {
        return {"uid-123", {created, last}};
    }
    // Steps, events and calls share one list, so a test can check the order between an "event:"
    // entry and a "call:" entry.
    std::vector<std::string> Journal() { return backend->journal; }

    // Milliseconds; tests add to it to reach a later hour or the next day.
    std::int64_t now = kNoon;
    InstalledBackend backend;
    engine::Log::Capture log;
};

// Equal creation and sign-in times make this a first login. The journal is compared as a whole, so
// an extra, missing or reordered step fails the test.
TEST_F(AuthManagerTest, FirstLoginWaitsThreeSecondsThenSendsCreateThenLoginThenGetMe) {
    backend->signInUser = User(1000, 1000);
    AuthManager& auth = Start();
    EXPECT_TRUE(auth.IsBackendInitialized());
    EXPECT_TRUE(log.Contains("이 사용자는 처음으로 로그인했습니다."));
    EXPECT_FALSE(auth.IsLogin());
    Frames(60 * 3 - 12);  // the wait started a few frames after the first one: not yet 3 s
    EXPECT_EQ(backend->events.size(), 0u);
    // 180 frames have run by now. Twenty more make 200, about 3.33 s at 60 frames a second, which
    // covers the wait, its late start and the steps that follow it.
    Frames(20);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"dependencies", "defaults", "fetch", "activate", "signIn",
                                                   "event:Account_Create", "event:Account_Login", "call:getMe"}));
    EXPECT_TRUE(auth.IsLogin());
    ASSERT_NE(auth.Me(), nullptr);
    EXPECT_TRUE(auth.Me()->Ok);
    // The account events carry the held user's id.
    EXPECT_EQ(backend->events[0].parameters[0].value, "uid-123");
    // getMe sends no data: its argument is a JSON null, not an empty object.
    EXPECT_EQ(backend->callData[0], ojson(nullptr));
}

// Creation and last sign-in times in milliseconds, and whether that pair counts as a first login.
struct FirstLoginCase {
    const char* name;
    std::uint64_t created, last;
    bool first;
};
// GoogleTest finds this by overload and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const FirstLoginCase& c, std::ostream* out) { *out << c.name; }

class FirstLoginTest : public AuthManagerTest, public ::testing::WithParamInterface<FirstLoginCase> {};

// The 200 extra frames outlast the three second wait, so both kinds of player are signed in at the
// end and only the create event tells them apart.
TEST_P(FirstLoginTest, FirstLoginTestCountsAtMostFiveSecondsAfterCreation) {
    const FirstLoginCase& c = GetParam();
    backend->signInUser = User(c.created, c.last);
    AuthManager& auth = Start();
    Frames(200);
    EXPECT_TRUE(auth.IsLogin());
    const bool created =
        std::find(backend->journal.begin(), backend->journal.end(), "event:Account_Create") != backend->journal.end();
    EXPECT_EQ(created, c.first);
}

// The limit is inclusive: 6000 - 1000 = 5000 ms still counts, 5001 ms does not. A sign-in 5000 ms
// before the creation does not count either, although its difference is below the limit. The names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Logins, FirstLoginTest,
                         ::testing::Values(FirstLoginCase{"FiveSecondsAfterCreation", 1000, 6000, true},
                                           FirstLoginCase{"JustPastFiveSeconds", 1000, 6001, false},
                                           FirstLoginCase{"LastSignInBeforeCreation", 6000, 1000, false},
                                           FirstLoginCase{"AtCreation", 1000, 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// `current` is a user the back end already holds, while `signInUser` is what a sign-in would
// return. The equal times would make a first login after a sign-in, but here there is no create
// event and no wait, so Start's 12 frames are enough.
TEST_F(AuthManagerTest, ReturningPlayerSkipsSignInAndTheCreateEvent) {
    backend->current = User(1000, 1000);
    AuthManager& auth = Start();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"dependencies", "defaults", "fetch", "activate",
                                                   "event:Account_Login", "call:getMe"}));
    EXPECT_TRUE(auth.IsLogin());
}

// A sign-in user is set, so the sign-in itself could succeed. The journal ending after
// "dependencies" shows that the flow stops before the remote values and the sign-in are asked for.
TEST_F(AuthManagerTest, MissingDependenciesStopTheStartUp) {
    testsupport::ExpectLog expectDependencies(engine::LogLevel::Error, "Could not resolve all backend dependencies: UnavailableStorage", 1);
    testsupport::ExpectLog expectSignInFailed(engine::LogLevel::Warning, "[AuthManager] sign-in failed (the back end is not available); waiting for the player", 1);
    backend->status = engine::backend::DependencyStatus::UnavailableStorage;
    backend->signInUser = User(1, 1);
    AuthManager& auth = Start();
    Frames(10);
    EXPECT_FALSE(auth.IsBackendInitialized());
    EXPECT_FALSE(auth.IsLogin());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"dependencies"}));
    EXPECT_TRUE(log.Contains("UnavailableStorage"));
}

// One way for getMe to fail: the handler answers the call, and `type` is both the text looked for
// in the log and the test's name.
struct GetMeFailureCase {
    const char* type;  // the error type the log names
    std::function<ojson(const std::string&, const ojson&)> handler;
};
void PrintTo(const GetMeFailureCase& c, std::ostream* out) { *out << c.type; }

class GetMeFailureTest : public AuthManagerTest, public ::testing::WithParamInterface<GetMeFailureCase> {};

// The back end holds a user, yet IsLogin stays false and Me stays null: being signed in needs a
// readable getMe reply as well.
TEST_P(GetMeFailureTest, FailedOrUnreadableGetMeIsLoggedAndLeavesThePlayerSignedOut) {
    backend->current = User(1, 1);
    backend->handler = GetParam().handler;
    testsupport::ExpectLog expectFailed(engine::LogLevel::Error, "GetMe 호출 실패:", 1);
    testsupport::ExpectLog expectSignInFailed(engine::LogLevel::Warning, "[AuthManager] sign-in failed", 1);
    AuthManager& auth = Start();
    EXPECT_FALSE(auth.IsLogin());
    EXPECT_EQ(auth.Me(), nullptr);
    EXPECT_TRUE(log.Contains("GetMe 호출 실패:\n에러 타입: "));
    EXPECT_TRUE(log.Contains(GetParam().type));
}

// The first handler fails the call itself. The second one answers, but its Ok is true with no User
// beside it, which cannot be turned into a record.
INSTANTIATE_TEST_SUITE_P(
    GetMe, GetMeFailureTest,
    ::testing::Values(GetMeFailureCase{"BackendError",
                                       [](const std::string&, const ojson&) -> ojson {
                                           throw engine::backend::BackendError(engine::backend::ErrorCode::Unavailable, "down");
                                       }},
                      GetMeFailureCase{"RecordConversionError",
                                       [](const std::string&, const ojson&) { return ojson::parse(R"({"Ok":true})"); }}),
    [](const auto& info) { return std::string(info.param.type); });

// With neither `current` nor `signInUser` set there is no user to go on with, so no analytics
// event is sent.
TEST_F(AuthManagerTest, SignInWithoutAUserFailsQuietly) {
    testsupport::ExpectLog expectSignInFailed(engine::LogLevel::Warning, "[AuthManager] sign-in failed (the back end is not available); waiting for the player", 1);
    AuthManager& auth = Start();  // signInUser none
    Frames(5);
    EXPECT_FALSE(auth.IsLogin());
    EXPECT_EQ(backend->events.size(), 0u);
}

// Follows the date across calls: 12:00 sends the event, 23:00 the same day does not, 01:00 the
// next day does.
TEST_F(AuthManagerTest, LoginEventGoesOutOncePerLocalDay) {
    backend->current = User(1, 1);
    AuthManager& auth = Start();
    EXPECT_EQ(engine::Settings::GetString(AuthManager::LAST_LOGIN_TIME_KEY), "2024-06-01T12:00:00");
    auto count = [&] {
        return std::count(backend->journal.begin(), backend->journal.end(), "event:Account_Login");
    };
    EXPECT_EQ(count(), 1);
    now += 11 * 3600 * 1000LL;  // 23:00 the same day
    auth.CallGetMe();
    Frames(2);
    EXPECT_EQ(count(), 1);
    EXPECT_TRUE(log.Contains("GetMe 호출 완료"));
    now += 2 * 3600 * 1000LL;  // 01:00 the next day
    // A save sends the day's event too, not just getMe, so a game left open overnight is counted
    // at its next call of either kind.
    auth.UpdateMe(UserDto(nullptr, nullptr, 0, 0, 0, nullptr));
    Frames(2);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(engine::Settings::GetString(AuthManager::LAST_LOGIN_TIME_KEY), "2024-06-02T01:00:00");
}

// The status is asserted first, because the count below says something only once the sign-in is
// done. The extra frame gives the scheduler a turn to drop what has ended.
TEST_F(AuthManagerTest, SignInTimeLimitEndsWithTheSignIn) {
    backend->current = User(1, 1);
    Start();
    ASSERT_EQ(AuthManager::Instance().SignInStatus(), SignInState::SignedIn);
    Frames(1);
    EXPECT_EQ(Eng().Scheduler().RunningCount(), 0u) << "nothing is left timing a sign-in that is done";
}

// What counts is the calendar day, not the time between calls.
TEST_F(AuthManagerTest, LoginEventGoesOutAtLocalMidnightBetweenCallsSecondsApart) {
    backend->current = User(1, 1);
    AuthManager& auth = Start();   // 12:00
    auto count = [&] { return std::count(backend->journal.begin(), backend->journal.end(), "event:Account_Login"); };
    EXPECT_EQ(count(), 1);
    now += 11 * 3600 * 1000LL + 59 * 60 * 1000LL + 50 * 1000LL;   // 23:59:50
    // `now` moves after each call, so the three calls run at 23:59:50, 23:59:55 and 00:00:00. Only
    // the last falls on a new day, and its time is the one stored.
    for (int call = 0; call < 3; ++call) {
        auth.CallGetMe();
        Frames(2);
        now += 5 * 1000LL;   // 23:59:55, 00:00:00, 00:00:05
    }
    EXPECT_EQ(count(), 2) << "the call at midnight sends the new day's event, the one after it none";
    EXPECT_EQ(engine::Settings::GetString(AuthManager::LAST_LOGIN_TIME_KEY), "2024-06-02T00:00:00");
}

// A login time left in the settings by an earlier run, and the number of login events the next
// start-up should send.
struct StoredLoginCase {
    const char* name;
    const char* stored;
    int events;  // login events sent at start-up
};
void PrintTo(const StoredLoginCase& c, std::ostream* out) { *out << c.name; }

class StoredLoginTimeTest : public AuthManagerTest, public ::testing::WithParamInterface<StoredLoginCase> {};

// The setting is written before Start, since the manager reads it while starting up.
TEST_P(StoredLoginTimeTest, StoredLoginTimeIsReadBackAtStartUp) {
    engine::Settings::SetString(AuthManager::LAST_LOGIN_TIME_KEY, GetParam().stored);
    backend->current = User(1, 1);
    Start();
    EXPECT_EQ(std::count(backend->journal.begin(), backend->journal.end(), "event:Account_Login"), GetParam().events);
}

// The clock stands at 12:00 on 2024-06-01. The second case is only about 12 hours old but lies on
// the day before, so it sends. The third has a space in place of the T and is still understood.
// The last names the same day in a form that is not read, so it counts as no time at all and the
// event goes out.
INSTANTIATE_TEST_SUITE_P(
    LoginTimes, StoredLoginTimeTest,
    ::testing::Values(StoredLoginCase{"TodayNothingToSend", "2024-06-01T08:00:00", 0},
                      StoredLoginCase{"Yesterday", "2024-05-31T23:59:59", 1},
                      StoredLoginCase{"TodayAsOlderSettingsStoredIt", "2024-06-01 08:00:00", 0},
                      StoredLoginCase{"NotOursCountsAsNeverSent", "6/1/2024 8:00:00 AM", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A good reply replaces the held record; a failed call leaves the old one in place and the player
// signed in.
TEST_F(AuthManagerTest, UpdateMeReplacesMeOrLogsAndKeepsIt) {
    backend->current = User(1, 1);
    AuthManager& auth = Start();
    // Echoes the request: the score and photos in the reply come from the data sent, so finding 77
    // in Me afterwards shows both that it was sent and that the reply was taken over.
    backend->handler = [](const std::string&, const ojson& data) {
        ojson reply = ojson::parse(R"({"Ok":true,"User":{"PhotoList":[]}})");
        reply["User"]["MaxScore"] = data["maxScore"];
        reply["User"]["PhotoList"] = data["photoList"];
        return reply;
    };
    auto save = auth.UpdateMe(UserDto(std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{4}),
                                      nullptr, 1, 77, 2, nullptr));
    Frames(2);
    // Asserted before Result is read, because the result is there only once the call has ended.
    ASSERT_TRUE(save.IsDone());
    EXPECT_TRUE(save.Result());
    EXPECT_EQ(auth.Me()->User->MaxScore, 77);
    // Kept to compare by pointer below: after the failure Me has to be the very same object, not
    // an equal copy.
    const auto held = auth.Me();

    backend->handler = [](const std::string&, const ojson&) -> ojson {
        throw engine::backend::BackendError(engine::backend::ErrorCode::InvalidArgument, "bad");
    };
    testsupport::ExpectLog expectFailed(engine::LogLevel::Error, "UpdateMe 호출 실패", 1);
    auto failed = auth.UpdateMe(UserDto(nullptr, nullptr, 0, 1, 0, nullptr));
    Frames(2);
    ASSERT_TRUE(failed.IsDone());
    EXPECT_FALSE(failed.Result());
    EXPECT_EQ(auth.Me(), held);
    EXPECT_TRUE(auth.IsLogin());
    EXPECT_TRUE(log.Contains("UpdateMe 호출 실패"));
    // The failure is handled inside UpdateMe and turned into a false result, so it is not reported
    // a second time as a task error nobody looked at.
    EXPECT_FALSE(log.Contains("unobserved task failure"));
}

// SendRecord gives the kind of failure where UpdateMe gives only true or false, so a caller can
// tell an outage from a refusal.
TEST_F(AuthManagerTest, ARecordCallSaysWhetherTryingAgainCanHelp) {
    using engine::backend::BackendError;
    using engine::backend::ErrorCode;
    backend->current = User(1, 1);
    AuthManager& auth = Start();
    // Builds a handler that throws the given code. The code is captured by value because the
    // handler is used after this call has returned.
    auto fails = [](ErrorCode code) {
        return [code](const std::string&, const ojson&) -> ojson { throw BackendError(code, "no"); };
    };
    // The first three replies arrive and are judged by their content: an Ok of false needs no
    // User, while an Ok that is text cannot be read. The others throw, and the error code decides:
    // Unavailable and Internal count as unreachable, the two sign-in and permission codes as
    // unauthorised, InvalidArgument as refused.
    const std::pair<RecordCallResult, std::function<ojson(const std::string&, const ojson&)>> cases[] = {
        {RecordCallResult::Ok, [](const std::string&, const ojson&) { return ojson::parse(R"({"Ok":true,"User":{"PhotoList":[]}})"); }},
        {RecordCallResult::NotOk, [](const std::string&, const ojson&) { return ojson::parse(R"({"Ok":false})"); }},
        {RecordCallResult::Unreadable, [](const std::string&, const ojson&) { return ojson::parse(R"({"Ok":"yes"})"); }},
        {RecordCallResult::Unreachable, fails(ErrorCode::Unavailable)},
        {RecordCallResult::Unreachable, fails(ErrorCode::Internal)},
        {RecordCallResult::Unauthorised, fails(ErrorCode::Unauthenticated)},
        {RecordCallResult::Unauthorised, fails(ErrorCode::PermissionDenied)},
        {RecordCallResult::Refused, fails(ErrorCode::InvalidArgument)},
    };
    testsupport::ExpectLog expectFailed(engine::LogLevel::Error, "UpdateMe 호출 실패");
    for (const auto& [expected, handler] : cases) {
        backend->handler = handler;
        auto sent = auth.SendRecord(UserDto(nullptr, nullptr, 0, 0, 0, nullptr));
        Frames(2);
        ASSERT_TRUE(sent.IsDone());
        EXPECT_EQ(sent.Result(), expected) << static_cast<int>(expected);
    }
}

// IsLogin stays true after a sign-out while Me is null, so code that uses Me has to check Me
// itself and not rely on IsLogin.
TEST_F(AuthManagerTest, SignOutClearsMeAndTheSettingsButNotIsLogin) {
    backend->current = User(1, 1);
    AuthManager& auth = Start();
    // A setting that has nothing to do with the account, to show that signing out empties the
    // settings and not just the login time.
    engine::Settings::SetInt("BGM_MUTE", 1);
    auth.SignOut();
    EXPECT_EQ(auth.Me(), nullptr);
    EXPECT_TRUE(auth.IsLogin());
    EXPECT_FALSE(engine::Settings::HasKey("BGM_MUTE"));
    EXPECT_FALSE(engine::Settings::HasKey(AuthManager::LAST_LOGIN_TIME_KEY));
    EXPECT_FALSE(auth.CurrentAuthUser());
    // Nobody signed in: copying the uid does nothing, account parameters carry an empty id.
    engine::Application::SetClipboard("before");
    auth.CopyUid();
    EXPECT_EQ(engine::Application::GetClipboard(), "before");
    EXPECT_EQ(AnalyticsManager::Instance().CreateAccountParameters()[0].second.Text(), "");
}

// Remote values are held as text and converted when read; a key that is not there gives the
// caller's default.
TEST_F(AuthManagerTest, CopyUidAndVersionCheck) {
    backend->current = User(1, 1);
    backend->remote = {{"googleVersion", "1.2.0"}, {"flag", "true"}, {"count", "42"}, {"rate", "0.5"}};
    AuthManager& auth = Start();
    auth.CopyUid();
    EXPECT_EQ(engine::Application::GetClipboard(), "uid-123");

    // Versions are compared part by part as numbers against 1.2.0. 1.2 passes because a part left
    // out counts as zero, and 1.10.0 passes because 10 is more than 2, although as text it would
    // sort before 1.2.0.
    const std::pair<const char*, bool> versions[] = {{"1.2", true}, {"1.10.0", true}, {"1.1.9", false}, {"1.0.0", false}};
    for (const auto& [installed, passes] : versions) {
        engine::Application::SetVersion(installed);
        EXPECT_EQ(auth.CheckVersion(), passes) << installed;
    }
    EXPECT_TRUE(auth.GetBoolValue("flag", false));
    EXPECT_EQ(auth.GetLongValue("count", 0), 42);
    EXPECT_DOUBLE_EQ(auth.GetDoubleValue("rate", 0), 0.5);
    EXPECT_EQ(auth.GetStringValue("missing", "dflt"), "dflt");
    // The version is shared by the whole process, so it is put back: the analytics test expects
    // 1.0.0.
    engine::Application::SetVersion("1.0.0");
}

// No googleVersion is set here, so the limit comes from the manager's own default: 1.0.0 just
// passes and 0.9.9 does not.
TEST_F(AuthManagerTest, NoRemoteMinimumMeansOnePointZero) {
    backend->current = User(1, 1);
    AuthManager& auth = Start();
    engine::Application::SetVersion("1.0.0");
    EXPECT_TRUE(auth.CheckVersion());
    engine::Application::SetVersion("0.9.9");
    EXPECT_FALSE(auth.CheckVersion());
    engine::Application::SetVersion("1.0.0");
}

TEST_F(AuthManagerTest, AnalyticsEventsCarryTheAccountParametersFirst) {
    backend->current = User(1, 1);
    Start();
    // Drops the login event that start-up sent, so index 0 below is the first event logged here.
    backend->events.clear();
    auto& analytics = AnalyticsManager::Instance();
    analytics.AccountLog(AnalyticsLogType::Account_Login);
    analytics.ADLog(AnalyticsLogType::AD_Success, "Gacha_Coin_3");
    analytics.PurchasePhotoLog("1005", "FullCollection");
    // Covers the value conversions: a null goes out as an empty text and the number 5 as "5".
    analytics.AccountLog(AnalyticsLogType::AD_Fail, Parvell::Manager::AnalyticsParameters{{"absent", nullptr}, {"n", 5}});
    // LogEvent adds nothing of its own: without parameters the event goes out bare, without even
    // the account parameters.
    analytics.LogEvent(AnalyticsLogType::Purchase_Photo, std::nullopt);

    // Flattens the parameters to "name=value" in the order sent, so one comparison covers names,
    // values and order.
    auto texts = [](const online_test::SentEvent& e) {
        std::vector<std::string> out;
        for (const auto& p : e.parameters) out.push_back(p.name + "=" + p.value);
        return out;
    };
    ASSERT_EQ(backend->events.size(), 5u);
    const std::vector<std::string> account = {"userUID=uid-123", "storeName=None", "version=1.0.0"};
    EXPECT_EQ(backend->events[0].name, "Account_Login");
    EXPECT_EQ(texts(backend->events[0]), account);
    EXPECT_EQ(backend->events[1].name, "AD_Success");
    EXPECT_EQ(texts(backend->events[1]).back(), "rewardType=Gacha_Coin_3");
    EXPECT_EQ(backend->events[2].name, "Purchase_Photo");
    EXPECT_EQ(texts(backend->events[2]),
              (std::vector<std::string>{"userUID=uid-123", "storeName=None", "version=1.0.0", "photoId=1005",
                                        "collectionMethod=FullCollection"}));
    // Indexes 0 to 2 hold the three account parameters, so the caller's own start at 3.
    EXPECT_EQ(texts(backend->events[3]).at(3), "absent=");
    EXPECT_EQ(texts(backend->events[3]).at(4), "n=5");
    EXPECT_TRUE(backend->events[4].parameters.empty());
}

}  // namespace

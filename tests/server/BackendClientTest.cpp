// The client SDK against the real service (in-process transport or loopback HTTP).
#include "support/BackendTestSupport.h"
#include "engine/backend/BackendClient.h"
#include "engine/backend/ErrorCode.h"
#include "server/service/LocalTransport.h"
#include "server/http/ServiceHost.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include "support/LogCheck.h"

namespace server {
namespace {

using backend_test::Await;
using backend_test::DrainUntil;
using backend_test::TempDir;
using backend_test::UpdateData;
using ojson = engine::OrderedJson;

// Fails to reach the service a given number of times, then passes requests on.
class FlakyTransport final : public Transport {
public:
    // Takes ownership of the inner transport, which is not touched until the failures are used up.
    FlakyTransport(std::unique_ptr<Transport> inner, int failures) : inner_(std::move(inner)), failures_(failures) {}
    // A failed send reports that the service was not reached and never calls the inner transport,
    // so the service sees nothing of it. With failures = 7, sends 1 to 7 fail and the 8th goes
    // through; sent counts all eight.
    TransportReply Send(const std::string& method, const std::string& path, const std::string& bearer,
                        const std::string& body) override {
        ++sent;
        if (failures_ > 0) {
            --failures_;
            return TransportReply{false, 0, "", "connection refused"};
        }
        return inner_->Send(method, path, bearer, body);
    }
    // Atomic because the client sends from its worker thread while a test reads the count from its
    // own.
    std::atomic<int> sent{0};

private:
    std::unique_ptr<Transport> inner_;
    int failures_;
};

// Runs one in-process service on a temporary database. The folder is declared first, so it
// outlives the service, and clients are locals of the tests, so they are gone before either.
class BackendClientTest : public ::testing::Test {
protected:
    BackendClientTest() {
        // The service here starts new players with an empty record.
        leftOut.Any(engine::LogLevel::Warning, "backend: no new-player template set");
        // Set up after the warning above is allowed, so that one logged while the service is being
        // built is covered as well.
        ServiceOptions options;
        options.databasePath = dir.File("backend.db");
        options.remoteConfig = {{"googleVersion", "1.4.0"}, {"featureOn", "true"}};
        service = std::make_unique<Service>(options);
    }
    // Main-thread state is static and shared by the tests. By now the clients of the test body
    // have been destroyed, so what they left behind is cleared before the next test.
    void TearDown() override { MainThread::Clear(); }

    // Every client made in one test uses the same credentials and configuration files, so making a
    // second one stands for the next run of the program. Without a transport it talks to the
    // fixture's service in-process.
    std::unique_ptr<BackendClient> MakeClient(std::unique_ptr<Transport> transport = nullptr) {
        ClientOptions options;
        options.transport = transport ? std::move(transport) : MakeLocalTransport(*service);
        options.credentialsPath = dir.File("credentials.json");
        options.configCachePath = dir.File("remote-config.json");
        // Notes the requested delay and returns at once, so retries cost no real time and a test
        // can check the schedule. It captures the fixture, which must therefore outlive the
        // client.
        options.sleep = [this](std::chrono::milliseconds d) {
            delays.push_back(d.count());
            return true;
        };
        return std::make_unique<BackendClient>(std::move(options));
    }

    TempDir dir;
    testsupport::ExpectLogs leftOut;
    std::unique_ptr<Service> service;
    // The waits asked for between attempts, in milliseconds and in order, from all clients of the
    // test.
    std::vector<long> delays;
};

TEST_F(BackendClientTest, SignInKeepsTheUserInAPrivateCredentialsFile) {
    // Started before the first client, so the search for the token at the end also covers what
    // sign-in logged.
    Log::Capture log;
    std::string token;
    {
        // The inner scope destroys this client before its file is examined and before the second
        // client is made.
        auto client = MakeClient();
        EXPECT_EQ(Await(client->CheckAndFixDependencies()), DependencyStatus::Available);
        EXPECT_FALSE(client->CurrentUser());
        const auto user = Await(client->SignInAnonymously());
        ASSERT_TRUE(user);
        EXPECT_EQ(user->userId.size(), 32u);
        // The account has just been created, so its first sign-in and its creation carry the same
        // time.
        EXPECT_EQ(user->metadata.creationTimestamp, user->metadata.lastSignInTimestamp);
        ASSERT_TRUE(client->CurrentUser());
        EXPECT_EQ(client->CurrentUser()->userId, user->userId);
    }
    struct stat info {};
    ASSERT_EQ(::stat(dir.File("credentials.json").c_str(), &info), 0);
    // The mask keeps the permission bits only: read and write for the owner, nothing for anyone
    // else.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream in(dir.File("credentials.json"));
    token = nlohmann::json::parse(in).value("token", "");
    // Stops the test if it fails, because an empty token would be found in every log line and make
    // the check below meaningless.
    ASSERT_EQ(token.size(), 64u);

    // The next run holds the same user and can read its record without signing in again.
    auto again = MakeClient();
    ASSERT_TRUE(again->CurrentUser());
    const ojson result = Await(again->CallFunction("asia-northeast3", "getMe", nullptr));
    EXPECT_EQ(result["Ok"], true);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;

    // Signing out forgets the user and its file.
    again->SignOut();
    EXPECT_FALSE(again->CurrentUser());
    EXPECT_FALSE(std::ifstream(dir.File("credentials.json")).good());
    // A call without a user fails with an error instead of quietly signing in a new one.
    EXPECT_THROW(Await(again->CallFunction("asia-northeast3", "getMe", nullptr)), BackendError);
}

TEST_F(BackendClientTest, DamagedCredentialsAreMovedAsideNotLost) {
    // JSON cut off in the middle of a key, as an interrupted write would leave it. The temporary
    // stream closes at the end of the statement, so the text is on disk before the client is made.
    std::ofstream(dir.File("credentials.json")) << "{\"userId\": \"abc\", \"tok";
    testsupport::ExpectLog expectDamaged(engine::LogLevel::Error, "backend: the credentials file is damaged; moved it to", 1);
    // Written with the default file mode, so readable by others.
    testsupport::ExpectLog expectRestricted(engine::LogLevel::Warning, "backend: the credentials file was readable by others; restricting it to the user", 1);
    Log::Capture log;
    auto client = MakeClient();
    // The client still starts, just without a user.
    EXPECT_FALSE(client->CurrentUser());
    EXPECT_TRUE(log.Contains("damaged"));
    // The unreadable file is kept under a new name, so its content can still be looked at.
    std::ifstream aside(dir.File("credentials.json.damaged"));
    EXPECT_TRUE(aside.good());
}

TEST_F(BackendClientTest, CompletionsResumeOnTheMainThreadNeverInline) {
    auto client = MakeClient();
    Await(client->SignInAnonymously());
    bool resumed = false;
    std::thread::id resumedOn;
    // A coroutine lambda reaches its captures through the closure object, so the closure is kept
    // in a named variable that outlives the task.
    auto waiter = [&]() -> Task<void> {
        co_await client->CallFunction("asia-northeast3", "getMe", nullptr);
        resumed = true;
        resumedOn = std::this_thread::get_id();
    };
    Task<void> task = waiter();
    EXPECT_FALSE(resumed);  // never inside the call
    // DrainUntil delivers completions on the calling thread. The coroutine sets both variables in
    // one go on that thread, so resumedOn is filled in once resumed is seen as true.
    ASSERT_TRUE(DrainUntil([&] { return resumed; }));
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST_F(BackendClientTest, ServiceErrorsArriveAsBackendErrorsWithTheirCode) {
    auto client = MakeClient();
    Await(client->SignInAnonymously());
    struct Case {
        std::string region, name;
        ojson data;
        ErrorCode code;
    };
    // A value of the wrong type is an invalid argument. A region without the function, and names
    // containing path or query characters, all count as unknown functions, so a name cannot lead
    // to another route such as the ping.
    const Case cases[] = {
        {"asia-northeast3", "updateMe", ojson{{"photoList", "nope"}}, ErrorCode::InvalidArgument},
        {"europe-west1", "getMe", nullptr, ErrorCode::NotFound},
        {"asia-northeast3", "../../v1/ping", nullptr, ErrorCode::NotFound},
        {"asia-northeast3", "getMe?x=1", nullptr, ErrorCode::NotFound},
    };
    for (const auto& c : cases) {
        try {
            Await(client->CallFunction(c.region, c.name, c.data));
            // Reached only if the call succeeded. It records a failure without leaving the loop,
            // so the remaining cases are still tried.
            ADD_FAILURE() << c.name << " did not fail";
        } catch (const BackendError& e) {
            EXPECT_EQ(e.Code(), c.code) << c.name << ": " << e.what();
        }
    }
}

TEST_F(BackendClientTest, ABurstOfSavesEndsEqualToTheLastOneSent) {
    // This test goes over loopback HTTP. The host is built from the options of the fixture's
    // service, database path included.
    ServiceHost host(service->Options());
    ASSERT_TRUE(host.Start());
    auto client = MakeClient(MakeHttpTransport(host.BaseUrl()));
    Await(client->SignInAnonymously());

    std::vector<Task<ojson>> saves;
    // Save i sets currency 101 to i and the photo list to 1001 and 2000 + i, so each save can be
    // recognised in its reply; the last one carries 200 and 2200. The calls are started without
    // waiting for each other.
    for (int i = 1; i <= 200; ++i) {
        ojson data = UpdateData(i, {1001, 2000 + i});
        saves.push_back(client->CallFunction("asia-northeast3", "updateMe", data));
    }
    // Waiting for the last task is enough: calls finish in the order they were made, which the
    // loop below confirms for each one.
    ASSERT_TRUE(DrainUntil([&] { return saves.back().IsDone(); }));
    // One call in flight, first in first out: every reply shows its own save, in order.
    for (int i = 1; i <= 200; ++i) {
        ASSERT_TRUE(saves[i - 1].IsDone());
        EXPECT_EQ(saves[i - 1].Result()["User"]["Currency"]["101"], i);
    }
    // Reads the record again, so the final state is checked in the service and not just in the
    // replies.
    const ojson me = Await(client->CallFunction("asia-northeast3", "getMe", nullptr));
    EXPECT_EQ(me["User"]["Currency"]["101"], 200);
    EXPECT_EQ(me["User"]["PhotoList"], ojson::array({1001, 2200}));
}

TEST_F(BackendClientTest, SignInRetriesWithAGrowingDelayUntilTheServiceAnswers) {
    auto flaky = std::make_unique<FlakyTransport>(MakeLocalTransport(*service), 7);
    testsupport::ExpectLog expectRetries(engine::LogLevel::Warning, "backend: anonymous sign-in: the service does not answer", 7);
    // Taken before the move, as the client then owns the transport; the pointer is good as long as
    // the client lives.
    auto* transport = flaky.get();
    auto client = MakeClient(std::move(flaky));
    const auto user = Await(client->SignInAnonymously());
    ASSERT_TRUE(user);
    // Seven failures and the one send that was answered.
    EXPECT_EQ(transport->sent, 8);
    // The delay doubles from 200 up to 3200; the next step would be 6400, which is held at 5000.
    // Seven failures give seven waits.
    EXPECT_EQ(delays, (std::vector<long>{200, 400, 800, 1600, 3200, 5000, 5000}));
}

TEST_F(BackendClientTest, SignInGivesUpAfterItsAttemptsAsUnavailable) {
    // Far more failures than there are attempts, so the client has to give up by itself.
    auto flaky = std::make_unique<FlakyTransport>(MakeLocalTransport(*service), 1000);
    // One warning fewer than the eight attempts: the last failure is not followed by a retry and
    // reaches the caller as an error instead.
    testsupport::ExpectLog expectRetries(engine::LogLevel::Warning, "backend: anonymous sign-in: the service does not answer", 7);
    auto* transport = flaky.get();
    auto client = MakeClient(std::move(flaky));
    try {
        Await(client->SignInAnonymously());
        ADD_FAILURE() << "no failure";
    } catch (const BackendError& e) {
        EXPECT_EQ(e.Code(), ErrorCode::Unavailable);
    }
    EXPECT_EQ(transport->sent, 8);
    // A failed sign-in leaves no half-made user behind.
    EXPECT_FALSE(client->CurrentUser());
}

TEST_F(BackendClientTest, CallsGiveUpAfterTheirAttemptsAsUnavailable) {
    auto client = MakeClient();
    Await(client->SignInAnonymously());
    // Signing in needed a working service. The old client is destroyed first, and the next one
    // takes the user from the credentials file.
    client.reset();
    auto flaky = std::make_unique<FlakyTransport>(MakeLocalTransport(*service), 1000);
    testsupport::ExpectLog expectRetries(engine::LogLevel::Warning, "backend: function call: the service does not answer", 7);
    client = MakeClient(std::move(flaky));
    try {
        Await(client->CallFunction("asia-northeast3", "getMe", nullptr));
        ADD_FAILURE() << "no failure";
    } catch (const BackendError& e) {
        EXPECT_EQ(e.Code(), ErrorCode::Unavailable);
    }
    // The sign-in above was answered at the first attempt and added no delay, so all seven belong
    // to the function call.
    EXPECT_EQ(delays.size(), 7u);  // eight attempts
}

TEST_F(BackendClientTest, ConfigurationFallsBackToLastActivatedThenDefaults) {
// One warning for each of the two offline fetches below; the online fetch in between gives none.
testsupport::ExpectLog expectOffline(engine::LogLevel::Warning, "backend: configuration fetch failed, keeping the last values", 2);
    {
        auto offline = MakeClient(std::make_unique<FlakyTransport>(MakeLocalTransport(*service), 1000));
        Await(offline->SetConfigDefaults({{"googleVersion", "1.0.0"}}));
        Await(offline->FetchConfig(std::chrono::milliseconds(0)));  // does not fail
        // Nothing was fetched, so there is nothing new to activate and the default stays in force.
        EXPECT_FALSE(Await(offline->ActivateConfig()));
        EXPECT_EQ(offline->GetConfigValue("googleVersion"), "1.0.0");
        // A key with neither a fetched value nor a default gives an empty optional, not an empty
        // string.
        EXPECT_FALSE(offline->GetConfigValue("missing"));
    }
    {
        auto online = MakeClient();
        // Without defaults, any value seen below must have come from the service.
        Await(online->SetConfigDefaults({}));
        Await(online->FetchConfig(std::chrono::milliseconds(0)));
        EXPECT_EQ(online->GetConfigValue("googleVersion"), std::nullopt);  // fetched, not yet active
        EXPECT_TRUE(Await(online->ActivateConfig()));
        EXPECT_EQ(online->GetConfigValue("googleVersion"), "1.4.0");
    }
    // Offline again in a later run: the values activated last time still hold.
    auto offline = MakeClient(std::make_unique<FlakyTransport>(MakeLocalTransport(*service), 1000));
    Await(offline->SetConfigDefaults({{"googleVersion", "1.0.0"}}));
    Await(offline->FetchConfig(std::chrono::milliseconds(0)));
    Await(offline->ActivateConfig());
    // A value activated in an earlier run, read back from the cache file, wins over the default of
    // 1.0.0 set just above.
    EXPECT_EQ(offline->GetConfigValue("googleVersion"), "1.4.0");
    // This key has no default here, so it can only come from the saved values.
    EXPECT_EQ(offline->GetConfigValue("featureOn"), "true");
}

TEST_F(BackendClientTest, EventsReachTheServiceInOrder) {
    auto client = MakeClient();
    const auto user = Await(client->SignInAnonymously());
    // Events return nothing to wait for; they join the same queue as the calls, in order.
    client->LogEvent("Account_Login", {{"userUID", user->userId}, {"storeName", "None"}, {"version", "1.0.0"}});
    client->LogEvent("AD_Success", {{"rewardType", "Heart_10"}});
    // A call queued after the events completes after them.
    Await(client->CallFunction("asia-northeast3", "getMe", nullptr));
    // Looks straight into the service's store, so this shows what arrived and not merely what the
    // client sent.
    const auto events = service->GetStore().Events(user->userId);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "Account_Login");
    EXPECT_EQ(events[0].params.size(), 3u);
    EXPECT_EQ(events[1].params[0].second, "Heart_10");
}

TEST_F(BackendClientTest, ShuttingDownFailsWaitingCallsAsCancelled) {
    auto flaky = std::make_unique<FlakyTransport>(MakeLocalTransport(*service), 1000000);
    // Built by hand instead of through MakeClient, so the client keeps its own default sleep and
    // the fixture's delay list stays out of it.
    ClientOptions options;
    options.transport = std::move(flaky);
    auto client = std::make_unique<BackendClient>(std::move(options));
    // Keeps retrying, the service never answers: whether a retry is logged before the shut-down
    // depends on how the worker thread is scheduled.
    testsupport::ExpectLog expectRetry(engine::LogLevel::Warning, "the service does not answer", testsupport::ExpectLog::AnyCount{});
    auto signIn = client->SignInAnonymously();
    // Destroys the client while the sign-in is still pending. The task is held by the test and
    // outlives the client, so it must be completed with an error and not left waiting for ever.
    client.reset();
    // The failure is delivered through the main-thread queue like any other completion, so the
    // queue has to be drained even though the client is gone.
    ASSERT_TRUE(DrainUntil([&] { return signIn.IsDone(); }));
    EXPECT_THROW(signIn.Result(), BackendError);
}

}  // namespace
}  // namespace server

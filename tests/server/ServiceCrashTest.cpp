// The service process is killed with SIGKILL in the middle of a burst of saves: the database it
// leaves holds exactly one whole save, the last one it committed.
#include "support/BackendTestSupport.h"
#include "support/ChildService.h"
#include "server/service/LocalTransport.h"
#include "server/http/ServiceHost.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>
#include "support/LogCheck.h"

namespace server {
namespace {

using backend_test::Call;
using backend_test::TempDir;
using backend_test::kGetMe;
using backend_test::kUpdateMe;
using nlohmann::json;

// Save number i: every member derived from i, so a mixed record would show.
json Save(int i) {
    json data;
    data["photoList"] = json::array({1001, 2000 + i, 10000 + i});
    data["currency"] = {{"101", i}, {"102", 2 * i}, {"103", 3 * i}};
    data["maxScore"] = 10 * i;
    data["maxFever"] = i % 50;
    data["gamePlayCount"] = i;
    return json{{"data", data}};
}

TEST(ServiceCrashTest, RestartsWithTheLastCommittedSaveAfterSigkill) {
    TempDir dir;
    const std::string db = dir.File("backend.db");
    testsupport::ExpectLog expectNoTemplate(engine::LogLevel::Warning, "backend: no new-player template set", 2);
    // The token is made before the burst by a short-lived in-process service on the same file.
    std::string token;
    {
        ServiceOptions options;
        options.databasePath = db;
        Service service(options);
        auto local = MakeLocalTransport(service);
        token = backend_test::NewUser(*local).second;
        ASSERT_EQ(Call(*local, kUpdateMe, token, Save(0)).status, 200);
    }

    const auto [pid, port] = backend_test::StartChildService(db);
    ASSERT_GT(pid, 0);
    ASSERT_GT(port, 0);

    std::atomic<int> acknowledged{0};
    std::atomic<int> attempted{0};
    std::atomic<bool> burstEnded{false};
    std::thread burst([&, port = port] {
        auto client = MakeHttpTransport("http://127.0.0.1:" + std::to_string(port),
                                        HttpTimeouts{std::chrono::milliseconds(1000), std::chrono::milliseconds(2000)});
        for (int i = 1; i <= 5000; ++i) {
            attempted = i;
            auto reply = Call(*client, kUpdateMe, token, Save(i));
            if (reply.status != 200) break;
            acknowledged = i;
        }
        burstEnded = true;
    });
    // Kill it while saves keep coming (one in flight at the moment of the kill, most likely).
    while (acknowledged < 60 && !burstEnded) std::this_thread::yield();
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    burst.join();
    ASSERT_TRUE(WIFSIGNALED(status));
    const int lastAck = acknowledged;
    ASSERT_GE(lastAck, 60) << "saves failed before the kill";
    ASSERT_LT(lastAck, 5000) << "the burst ended before the kill";

    ServiceOptions options;
    options.databasePath = db;
    ServiceHost again(options);
    ASSERT_TRUE(again.Start());
    auto client = MakeHttpTransport(again.BaseUrl());
    const auto reply = Call(*client, kGetMe, token, nullptr);
    ASSERT_EQ(reply.status, 200);
    const json user = reply.body["result"]["User"];
    const int i = user["GamePlayCount"];
    // Acknowledged saves are durable; the one in flight may or may not have committed.
    EXPECT_GE(i, lastAck);
    EXPECT_LE(i, attempted.load());
    const json expected = Save(i)["data"];
    EXPECT_EQ(user["PhotoList"], expected["photoList"]);
    EXPECT_EQ(user["Currency"], expected["currency"]);
    EXPECT_EQ(user["MaxScore"], expected["maxScore"]);
    EXPECT_EQ(user["MaxFever"], expected["maxFever"]);
}

}  // namespace
}  // namespace server

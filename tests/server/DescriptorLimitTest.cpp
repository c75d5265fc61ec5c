// The host in a process allowed few open files, under more connections than that allows: extra
// connections are turned away at once, and the players already connected keep being served.
#include "support/BackendTestSupport.h"
#include "support/ChildService.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

namespace server {
namespace {

using namespace std::chrono_literals;
using backend_test::RawSocket;
using backend_test::TempDir;
using backend_test::kGetMe;
using nlohmann::json;

constexpr rlim_t kOpenFiles = 128;

std::string Post(const std::string& path, const std::string& token, const std::string& body) {
    std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    if (!token.empty()) request += "Authorization: Bearer " + token + "\r\n";
    return request + "\r\n" + body;
}

TEST(DescriptorLimitTest, ConnectionsBeyondTheFileLimitAreTurnedAwayAndPlayersStayServed) {
    TempDir dir;
    const auto [pid, port] = backend_test::StartChildService(dir.File("backend.db"), kOpenFiles);
    ASSERT_GT(pid, 0);
    ASSERT_GT(port, 0);

    RawSocket player(port);
    ASSERT_TRUE(player.Send(Post("/v1/accounts/anonymous", "", "")));
    const std::string signedUp = player.ReceiveUntil("}", 5000ms);
    const json account = json::parse(signedUp.substr(std::min(signedUp.size(), signedUp.find("\r\n\r\n"))), nullptr, false);
    ASSERT_TRUE(account.is_object() && account.contains("token")) << signedUp;

    std::vector<std::unique_ptr<RawSocket>> idle;
    for (rlim_t i = 0; i < 2 * kOpenFiles; ++i) idle.push_back(std::make_unique<RawSocket>(port));
    // One more: heard of at once, not left waiting unanswered for the idle ones to time out.
    RawSocket late(port);
    ASSERT_TRUE(late.Connected());
    EXPECT_TRUE(late.ClosedWithin(10000ms));

    // The player's first read opens a database connection of its own: descriptors were left for it.
    ASSERT_TRUE(player.Send(Post(kGetMe, account["token"], "{}")));
    EXPECT_EQ(player.ReceiveUntil("}}}", 10000ms).substr(0, 12), "HTTP/1.1 200");

    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

}  // namespace
}  // namespace server

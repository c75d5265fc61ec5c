// What the client takes from replies and files that a broken or hostile service left it.
#include "support/BackendTestSupport.h"
#include "engine/backend/BackendClient.h"
#include "engine/backend/ErrorCode.h"
#include "engine/core/JsonInput.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include "support/LogCheck.h"

namespace engine::backend {
namespace {

using backend_test::Await;
using backend_test::TempDir;
using ojson = engine::OrderedJson;

// The accepted form of a token: 64 lowercase hex digits. The table below changes one trait at a
// time from it.
const std::string kToken(64, 'a');

// Answers each path with a fixed body and status 200.
class CannedTransport final : public Transport {
public:
    explicit CannedTransport(std::map<std::string, std::string> bodies) : bodies_(std::move(bodies)) {}
    // A path without a canned body gets an empty one, still with status 200, because operator[]
    // adds the missing entry.
    TransportReply Send(const std::string&, const std::string& path, const std::string&, const std::string&) override {
        return TransportReply{true, 200, bodies_[path], ""};
    }

private:
    std::map<std::string, std::string> bodies_;
};

// Goes through the JSON writer, so a line break in the token is escaped here and reaches the
// client as a real one after parsing.
std::string SignInBody(const std::string& userId, const std::string& token) {
    return ojson{{"userId", userId}, {"token", token}, {"createdMs", 1}, {"lastSignInMs", 2}}.dump();
}

// Follows the first element down and does not count an empty innermost list: [[]] gives 1, while
// [] and anything that is not a list give 0.
int Depth(const ojson& value) {
    int depth = 0;
    for (const ojson* v = &value; v->is_array() && !v->empty(); v = &(*v)[0]) ++depth;
    return depth;
}

TEST(ClientReplies, ASignInIsTakenOnlyWithAUserIdAndATokenAsTheServiceIssuesThem) {
    struct Case {
        const char* name;
        std::string body;
        bool taken;
    };
    // The last two bodies are written by hand because SignInBody takes only a text token and fixed
    // times.
    const Case cases[] = {
        {"well formed", SignInBody("u1", kToken), true},
        {"a line break in the token", SignInBody("u1", std::string(62, 'a') + "\r\nX-Injected: 1"), false},
        {"capital hex digits", SignInBody("u1", std::string(64, 'A')), false},
        {"a short token", SignInBody("u1", std::string(63, 'a')), false},
        {"an empty user id", SignInBody("", kToken), false},
        {"a negative time", R"({"userId":"u1","token":")" + kToken + R"(","createdMs":-1,"lastSignInMs":2})", false},
        {"a token that is no text", R"({"userId":"u1","token":5,"createdMs":1,"lastSignInMs":2})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so credentials stored by the accepted sign-in cannot make a
        // refused one look signed in.
        TempDir dir;
        ClientOptions options;
        options.transport = std::make_unique<CannedTransport>(std::map<std::string, std::string>{{"/v1/accounts/anonymous", c.body}});
        options.credentialsPath = dir.File("credentials.json");
        BackendClient client(std::move(options));
        EXPECT_EQ(Await(client.SignInAnonymously()).has_value(), c.taken);
        EXPECT_EQ(client.CurrentUser().has_value(), c.taken);
        // What was stored loads again next run; nothing else is stored.
        EXPECT_EQ(CredentialsFile(dir.File("credentials.json")).Load().has_value(), c.taken);
    }
}

TEST(ClientReplies, AResultNestedTooDeepArrivesCutAtTheLimitWithAWarning) {
    // Deep enough that code recursing once per level could run out of stack while parsing, copying
    // or freeing the value.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    ClientOptions options;
    options.transport = std::make_unique<CannedTransport>(std::map<std::string, std::string>{
        {"/v1/accounts/anonymous", SignInBody("u1", kToken)},
        {"/v1/functions/asia-northeast3/getMe", R"({"result":{"Ok":true,"User":{"PhotoList":)" + deep + "}}}"}});
    BackendClient client(std::move(options));
    ASSERT_TRUE(Await(client.SignInAnonymously()));
    Log::Capture log;
    testsupport::ExpectLog expectCut(engine::LogLevel::Warning, "function call reply: parts nested deeper than 100 levels are left out", 1);
    const ojson result = Await(client.CallFunction("asia-northeast3", "getMe", nullptr));
    // The reply, its result and its user take three of the levels, and the innermost list
    // kept is an empty one.
    EXPECT_EQ(Depth(result["User"]["PhotoList"]), kMaxJsonDepth - 4);
    // Writing the value out visits every level that was kept, so this also shows that the cut
    // result can be walked.
    EXPECT_FALSE(result.dump().empty());
    EXPECT_TRUE(log.Contains("function call reply: parts nested deeper than 100 levels are left out"));
}

// No transport is set, so the values asked for below can only come from the cache file.
TEST(ClientReplies, ACachedConfigurationNestedTooDeepKeepsItsPlainValues) {
    TempDir dir;
    std::string nested;
    // Builds {"a":{"a": ... 1}} with 100,000 objects; the closing braces must match that number,
    // or the file would fail as broken JSON and not as too deep.
    for (int i = 0; i < 100'000; ++i) nested += "{\"a\":";
    nested += "1" + std::string(100'000, '}');
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // client reads it.
    std::ofstream(dir.File("remote-config.json")) << R"({"googleVersion":"2.0.0","junk":)" << nested << "}";
    Log::Capture log;
    // One warning in all, however many values are looked up afterwards.
    testsupport::ExpectLog expectCut(engine::LogLevel::Warning, "remote-config.json: parts nested deeper than 100 levels are left out", 1);
    ClientOptions options;
    options.configCachePath = dir.File("remote-config.json");
    BackendClient client(std::move(options));
    EXPECT_EQ(client.GetConfigValue("googleVersion"), "2.0.0");
    // A cut value is not handed out as text: the key reads as absent, while its plain neighbour
    // above is kept.
    EXPECT_EQ(client.GetConfigValue("junk"), std::nullopt);
    EXPECT_TRUE(log.Contains("nested deeper than 100 levels"));
}

}  // namespace
}  // namespace engine::backend

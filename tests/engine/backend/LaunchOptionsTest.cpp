#include "engine/backend/EmbeddedBackend.h"
#include "engine/backend/ServerCommandLine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine::backend {
namespace {

TEST(LaunchOptionsTest, PicksTheBackendFlagsAndLeavesTheRest) {
    Log::Capture log;
    const char* argv[] = {"lumaro", "--headless", "--backend", "http://127.0.0.1:8765/", "--data-dir=/tmp/x", "--frames", "3"};
    BackendLaunchOptions options;
    EXPECT_TRUE(ParseBackendArguments(7, argv, options));
    EXPECT_EQ(options.backendUrl, "http://127.0.0.1:8765");
    EXPECT_EQ(options.dataFolder, "/tmp/x");

    for (const char* bad : {"file:///etc/passwd", "http://host/path?x", "127.0.0.1:80", "http://a b"}) {
        const char* args[] = {"lumaro", "--backend", bad};
        BackendLaunchOptions o;
        EXPECT_FALSE(ParseBackendArguments(3, args, o)) << bad;
        EXPECT_EQ(o.backendUrl, "") << bad;
    }
    const char* missing[] = {"lumaro", "--backend"};
    BackendLaunchOptions o;
    EXPECT_FALSE(ParseBackendArguments(2, missing, o));
}

TEST(ServerCommandLineTest, ReadsEveryFlagAndRefusesNonsense) {
    const auto line = ParseServerCommandLine({"--port", "0", "--host=127.0.0.1", "--database", "db.sqlite", "--template",
                                              "t.json", "--config", "googleVersion=1.3.0", "--config=other=x",
                                              "--max-body", "4096"});
    EXPECT_EQ(line.error, "");
    EXPECT_EQ(line.port, 0);
    EXPECT_EQ(line.service.databasePath, "db.sqlite");
    EXPECT_EQ(line.service.newPlayerTemplatePath, "t.json");
    EXPECT_EQ(line.service.remoteConfig.at("googleVersion"), "1.3.0");
    EXPECT_EQ(line.service.remoteConfig.at("other"), "x");
    EXPECT_EQ(line.service.maxBodyBytes, 4096u);
    EXPECT_TRUE(ParseServerCommandLine({"--help"}).help);
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{"--port", "70000"}, {"--port"}, {"--config", "novalue"}, {"--what"},
                                               {"--max-body", "12"}, {"--config-file", "/nonexistent.json"}}) {
        EXPECT_NE(ParseServerCommandLine(bad).error, "") << bad[0];
    }
    const std::string usage = ServerUsage();
    for (const char* flag : {"--host", "--port", "--database", "--template", "--config", "--config-file", "--region",
                             "--max-body", "--help", "--backend"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

}  // namespace
}  // namespace engine::backend

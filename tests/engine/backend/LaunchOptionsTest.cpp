/*
 * Checks how the back end's launch flags are read from the command line and what starting without
 * any service gives. Parsing fills a BackendLaunchOptions, which StartBackend then takes; each
 * refusal is also logged as an error, and the tests count those.
 */
#include "engine/backend/EmbeddedBackend.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include "support/LogCheck.h"

namespace engine::backend {
namespace {

TEST(LaunchOptionsTest, PicksTheBackendFlagsAndLeavesTheRest) {
    Log::Capture log;
    // Four, one for each bad address in the loop below.
    testsupport::ExpectLog expectRefused(engine::LogLevel::Error, "backend: --backend needs http://HOST:PORT, got", 4);
    testsupport::ExpectLog expectNoValue(engine::LogLevel::Error, "backend: --backend needs a value", 1);
    // Covers a value as its own argument and one after an equals sign. Flags that belong to others
    // do not make parsing fail, and the address loses its trailing slash.
    const char* argv[] = {"lumaro", "--headless", "--backend", "http://127.0.0.1:8765/", "--data-dir=/tmp/x", "--frames", "3"};
    BackendLaunchOptions options;
    EXPECT_TRUE(ParseBackendArguments(7, argv, options));
    EXPECT_EQ(options.backendUrl, "http://127.0.0.1:8765");
    EXPECT_EQ(options.dataFolder, "/tmp/x");

    for (const char* bad : {"file:///etc/passwd", "http://host/path?x", "127.0.0.1:80", "http://a b"}) {
        const char* args[] = {"lumaro", "--backend", bad};
        // Fresh options each time, so an empty address afterwards shows that the refused one was
        // not stored.
        BackendLaunchOptions o;
        EXPECT_FALSE(ParseBackendArguments(3, args, o)) << bad;
        EXPECT_EQ(o.backendUrl, "") << bad;
    }
    const char* missing[] = {"lumaro", "--backend"};
    BackendLaunchOptions o;
    EXPECT_FALSE(ParseBackendArguments(2, missing, o));
}

TEST(LaunchOptionsTest, WithoutAServiceOrAnAddressTheGameRunsSignedOut) {
    Log::Capture log;
    testsupport::ExpectLog expectNone(engine::LogLevel::Error, "backend: no back end: neither --backend nor a built-in service is given", 1);
    BackendLaunchOptions options;
    // The process id keeps test programs running at the same time out of each other's folder.
    options.dataFolder = (std::filesystem::temp_directory_path() / ("lumaro-launch-" + std::to_string(::getpid()))).string();
    auto backend = StartBackend(options);
    // Even without a service a back end object comes back; it just never reports ready here.
    EXPECT_FALSE(backend->IsReady());
    EXPECT_TRUE(log.Contains("no back end"));
    std::filesystem::remove_all(options.dataFolder);
}

}  // namespace
}  // namespace engine::backend

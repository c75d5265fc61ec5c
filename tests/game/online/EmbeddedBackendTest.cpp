// The game against the real embedded back end on a loopback port: sign in, save, and find the
// save again in the next run.
#include "engine/backend/EmbeddedBackend.h"
#include "engine/base/Log.h"
#include "game/online/AuthManager.h"
#include "game/screens/components/WebPages.h"
#include "server/EmbeddedServer.h"
#include "support/BackendTestSupport.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

class EmbeddedBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumaro-embedded-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "new-player.json") << R"({"photoList":[1001,1002],"currency":{"101":300,"102":10,"103":1}})";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs frames until the condition holds; the service answers on its own threads meanwhile,
    // which a loaded machine may starve for a while, so the bound is wall time, not frames.
    bool FramesUntil(engine::Engine& eng, const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            eng.Step(1.0f / 60);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }

    engine::backend::BackendLaunchOptions Launch() {
        engine::backend::BackendLaunchOptions options;
        options.dataFolder = dir.string();
        options.newPlayerTemplatePath = (dir / "new-player.json").string();
        options.remoteConfig = {{"googleVersion", "1.0.0"}};
        options.startLocalService = server::StartEmbeddedServer;
        return options;
    }

    fs::path dir;
    engine::Log::Capture log;
};

TEST_F(EmbeddedBackendTest, SignsInSavesAndReadsTheSaveBackNextRun) {
    {
        engine::Engine eng{engine::EngineOptions{}};
        auto backend = engine::backend::StartBackend(Launch());
        ASSERT_TRUE(backend->IsReady());
        ASSERT_TRUE(backend->IsEmbedded());
        AuthManager& auth = AuthManager::Instance();
        ASSERT_TRUE(FramesUntil(eng, [&] { return auth.IsLogin(); }));
        EXPECT_EQ(*auth.Me()->User->PhotoList, (std::vector<std::int32_t>{1001, 1002}));
        EXPECT_EQ(auth.Me()->User->Currency->at("101"), 300);
        EXPECT_TRUE(auth.CheckVersion());

        auto currency = std::make_shared<CurrencyMap>();
        (*currency)["101"] = 250;
        (*currency)["102"] = 10;
        (*currency)["103"] = 1;
        auto photos = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1001, 1002, 1003});
        auto save = auth.UpdateMe(UserDto(photos, currency, 1, 120, 3, nullptr));
        ASSERT_TRUE(FramesUntil(eng, [&] { return save.IsDone(); }));
        EXPECT_TRUE(save.Result());
    }
    EXPECT_TRUE(fs::exists(dir / "credentials.json"));
    EXPECT_TRUE(fs::exists(dir / "backend.db"));
    {
        engine::Engine eng{engine::EngineOptions{}};
        auto backend = engine::backend::StartBackend(Launch());
        AuthManager& auth = AuthManager::Instance();
        ASSERT_TRUE(FramesUntil(eng, [&] { return auth.IsLogin(); }));
        EXPECT_EQ(*auth.Me()->User->PhotoList, (std::vector<std::int32_t>{1001, 1002, 1003}));
        EXPECT_EQ(auth.Me()->User->Currency->at("101"), 250);
        EXPECT_EQ(auth.Me()->User->MaxScore, 120);
    }
    // Only the first run was a first login; the second signed in with the stored credentials.
    int firstLogins = 0;
    for (const auto& line : log.Lines()) firstLogins += line.text.find("처음으로") != std::string::npos;
    EXPECT_EQ(firstLogins, 1);
}

// The rates button's page by default is the one the running back end serves, in the player's
// language; with the back end gone there is none.
TEST_F(EmbeddedBackendTest, TheRatesPageIsTheRunningBackEndsOwn) {
    using Parvell::UI::WebPages;
    engine::Engine eng{engine::EngineOptions{}};
    {
        auto options = Launch();
        options.contentFolder = std::string(LUMARO_SOURCE_DIR) + "/assets/Data";
        options.newPlayerTemplatePath = std::string(LUMARO_SOURCE_DIR) + "/assets/Data/NewPlayer.json";
        auto backend = engine::backend::StartBackend(options);
        ASSERT_TRUE(backend->IsReady());
        const auto url = WebPages::GachaRatePageUrl();
        ASSERT_TRUE(url);
        EXPECT_EQ(*url, backend->BaseUrl() + "/rates/en");
        const int port = std::stoi(backend->BaseUrl().substr(backend->BaseUrl().rfind(':') + 1));
        const std::string reply = backend_test::RawHttp(port, "GET /rates/en HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
        EXPECT_NE(reply.find("data-gacha=\"30001\""), std::string::npos);
    }
    EXPECT_EQ(WebPages::GachaRatePageUrl(), std::nullopt);
}

}  // namespace

// A new player's progress end to end against the embedded back end on a loopback port: sign in,
// load the shipped content, draw on all three gachas, unlock a photo, buy a product; then a
// second run with the same credentials finds the same photos and balances on the server.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioAssets.h"
#include "engine/backend/EmbeddedBackend.h"
#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/minigame/HorseRushManager.h"
#include "game/online/AuthManager.h"
#include "server/EmbeddedServer.h"
#include "support/GameRun.h"
#include "support/LogCheck.h"
#include "support/Listening.h"

namespace {

namespace fs = std::filesystem;
using Parvell::Lumaro::Enum::CollectionMethod;
using Parvell::Lumaro::Enum::GachaType;
using Parvell::Manager::CurrencyManager;
using Parvell::Manager::DataManager;
using Parvell::Manager::GameManager;
using Parvell::UI::Event::UIEvents;

const fs::path kSource = LUMARO_SOURCE_DIR;

struct Progress {
    std::set<int> photos;
    std::map<int, std::int64_t> balances;
};

class GameProgressTest : public ::testing::Test {
protected:
    // The handlers the test adds to the hub, held for as long as it runs.
    testsupport::Listening listen;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("lumaro-progress-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::AudioAssets::SetFolder(dir / "no-sounds");  // music is not what this run checks
        leftOut.Any(engine::LogLevel::Error, "SoundData 'Sound/SoundData' not found; no sounds");
        leftOut.Any(engine::LogLevel::Warning, "SoundManager: BGM AudioClip 'Lobby' not found!");
        // The run has no screens: the game manager has no interface image to draw into.
        leftOut.Any(engine::LogLevel::Error, "[GameManager] no texture image is assigned");
        engine::Resources::SetRoot(kSource / "assets");
        engine::Assets::SetLoader(std::make_shared<engine::FileAssetLoader>(kSource / "assets"));
    }
    void TearDown() override {
        engine::Assets::SetLoader(nullptr);
        engine::Resources::ResetRoot();
        engine::AudioAssets::SetFolder({});
        fs::remove_all(dir);
    }

    engine::backend::BackendLaunchOptions Launch() const {
        engine::backend::BackendLaunchOptions options;
        options.dataFolder = dir.string();
        options.newPlayerTemplatePath = (kSource / "assets/Data/NewPlayer.json").string();
        options.contentFolder = (kSource / "assets/Data").string();
        options.startLocalService = server::StartEmbeddedServer;
        return options;
    }

    // Frames until the condition holds; the service answers on its own threads meanwhile.
    static bool FramesUntil(engine::Engine& eng, const std::function<bool()>& done) {
        return testsupport::gamerun::FramesUntilAnswered(eng, done, 0, 1.0f / 60);
    }

    // Starts the managers in the game's order, up to a ready game manager.
    static void StartGame(engine::Engine& eng) {
        Parvell::Core::CoroutineHandler::Reset();
        UIEvents::ResetForTests();
        auto& auth = AuthManager::Instance();
        ASSERT_TRUE(FramesUntil(eng, [&] { return auth.IsLogin(); })) << "no sign-in";
        auto& data = DataManager::Instance();
        ASSERT_TRUE(FramesUntil(eng, [&] { return data.IsInitialized; })) << "content did not load";
        auto& currency = CurrencyManager::Instance();
        auto& horseRush = HorseRushManager::Instance();
        ASSERT_TRUE(FramesUntil(eng, [&] { return currency.IsInitialized && horseRush.IsInitialized; }));
        auto& game = GameManager::Instance();
        ASSERT_TRUE(FramesUntil(eng, [&] { return game.IsInitialized; }));
    }

    static Progress Local() {
        Progress p;
        for (int id : DataManager::Instance().PhotoBoost()->GetOwnedPhotoList()) p.photos.insert(id);
        for (int id : {101, 102, 103}) p.balances[id] = CurrencyManager::Instance().GetGoods(id);
        return p;
    }
    static Progress Server() {
        Progress p;
        const auto& me = AuthManager::Instance().Me();
        if (!me || !me->User || !me->User->PhotoList) return p;
        p.photos.insert(me->User->PhotoList->begin(), me->User->PhotoList->end());
        for (const auto& [key, value] : *me->User->Currency) p.balances[std::stoi(key)] = value;
        return p;
    }

    fs::path dir;
    testsupport::ExpectLogs leftOut;
};

TEST_F(GameProgressTest, ProgressReachesTheServerAndComesBackNextRun) {
    Progress finalState;
    {
        engine::Random::InitState(77);
        engine::Engine eng{engine::EngineOptions{}};
        auto backend = engine::backend::StartBackend(Launch());
        ASSERT_TRUE(backend->IsReady());
        ASSERT_TRUE(backend->IsEmbedded());
        StartGame(eng);
        auto& game = GameManager::Instance();
        auto& data = DataManager::Instance();
        const Progress start = Local();
        EXPECT_EQ(start.balances.at(101), 5000);  // the new player's record

        std::vector<std::size_t> drawn;
        listen(UIEvents::OpenGachaResultModal, [&](const UIEvents::PhotoList& list) { drawn.push_back(list.size()); });
        const std::pair<GachaType, int> draws[] = {{GachaType::Coin, 10}, {GachaType::Ruby, 1}, {GachaType::Heart, 1}};
        for (const auto& [type, count] : draws) {
            game.SetCurrentGachaType(type);
            game.Gacha(count, false);
        }
        EXPECT_EQ(drawn, (std::vector<std::size_t>{10, 1, 1}));
        EXPECT_EQ(CurrencyManager::Instance().GetGoods(103), 30 - 10 + 0);  // the heart gacha pays nothing back

        game.RewardPurchasedProduct("ruby_2500");
        const std::int64_t rubiesBefore = CurrencyManager::Instance().GetGoods(102);
        ASSERT_TRUE(FramesUntil(eng, [&] { return CurrencyManager::Instance().GetGoods(102) == rubiesBefore + 2500; }));

        int mission = -1;
        for (const auto& [id, photo] : data.GetPhotoDatasByAlbumID(data.GetAllAlbumData().front()->ID)) {
            if (photo->CollectionMethod == CollectionMethod::Mission) mission = id;
        }
        ASSERT_NE(mission, -1);
        const auto [unlocked, message] = data.PurchasePhoto(mission);
        EXPECT_TRUE(unlocked) << message;

        finalState = Local();
        EXPECT_TRUE(finalState.photos.count(mission));
        EXPECT_GT(finalState.photos.size(), start.photos.size() + 2);
        // Every save has been answered once the server's copy matches the game's.
        ASSERT_TRUE(FramesUntil(eng, [&] {
            const Progress server = Server();
            return server.photos == finalState.photos && server.balances == finalState.balances;
        }));
    }
    {
        engine::Engine eng{engine::EngineOptions{}};
        auto backend = engine::backend::StartBackend(Launch());
        StartGame(eng);
        const Progress again = Local();
        EXPECT_EQ(again.photos, finalState.photos);
        EXPECT_EQ(again.balances, finalState.balances);
        // Copies beyond the first are not kept: each owned photo comes back with one.
        for (int id : again.photos) EXPECT_EQ(DataManager::Instance().PhotoBoost()->GetQuantity(id), 1) << id;
    }
}

}  // namespace

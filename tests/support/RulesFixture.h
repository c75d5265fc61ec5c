#pragma once
// A whole game state without screens: a scripted back end that keeps the player's record the
// way the service does, scripted content, and the managers started in their real order
// (sign-in, data, currencies, mini-game statistics, game manager).
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <cstdlib>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/Localization.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ScriptedAssetLoader.h"
#include "engine/backend/ErrorCode.h"
#include "engine/base/Log.h"
#include "engine/base/Subscription.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "framework/manager/ObserverManager.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/data/PhotoGachaTracker.h"
#include "game/minigame/HorseRushManager.h"
#include "game/online/AuthManager.h"
#include "game/online/ScriptedBackend.h"
#include "support/LogCheck.h"
#include "support/Listening.h"

namespace rules_test {

using online_test::ojson;
using Parvell::Core::Grade;
using Parvell::Lumaro::Enum::CollectionMethod;
using Parvell::Lumaro::Enum::GachaType;
using Parvell::Manager::CurrencyManager;
using Parvell::Manager::DataManager;
using Parvell::Manager::GameManager;
using Parvell::UI::Event::UIEvents;

struct PhotoSpec {
    int id;
    int album;
    Grade grade;
    CollectionMethod method;
};

// The player's record as the scripted service keeps it.
struct Record {
    std::vector<int> photoList;
    std::map<std::string, std::int64_t> currency{{"101", 0}, {"102", 0}, {"103", 0}};
    int gamePlayCount = 0;
    int maxScore = 0;
    int maxFever = 0;
};

inline std::string Text(const std::string& key) { return Parvell::Util::Local::GetLocalizedUIString(key); }

class RulesFixture : public ::testing::Test {
protected:
    // The handlers a test adds to the hub and the managers, held for as long as it runs.
    testsupport::Listening listen;
    // Album 1001: 1 default, 2-3 common, 4 uncommon, 5 rare, 6 epic, 7 mission, 8 full collection.
    // Album 1002: 11 default, 12 common, 13 uncommon, 14 rare, 15 mission, 16 full collection.
    // Album 1003: 21 default, 22 rare, 23-30 common (no mission or full-collection photo).
    // Gacha photos: 11 common, 2 uncommon, 3 rare, 1 epic.
    void SetUp() override {
        engine::Random::InitState(20240601);
        // No content folder: the music and sound data stay unloaded (nothing to decode).
        engine::Resources::SetRoot("/nonexistent-rules-test-assets");
        engine::Localization::Reset();  // no texts but what a test adds, whatever ran before
        using engine::LogLevel;
        // Without the content folder: no sound data, no text tables, no interface images.
        leftOut.Any(LogLevel::Error, "SoundData 'Sound/SoundData' not found; no sounds");
        leftOut.Any(LogLevel::Error, "Localization: cannot load table");
        leftOut.Any(LogLevel::Warning, "UI image not found: UI/");
        leftOut.Any(LogLevel::Warning, "Resources: no image at 'UI/");
        // The scripted records' pictures ("P/<id>", goods icon "I") are not files.
        leftOut.Any(LogLevel::Warning, "Resources: no image at 'P/");
        leftOut.Any(LogLevel::Warning, "Resources: no image at 'I'");
        // The game manager's start asks for the lobby music before the sound manager has started.
        leftOut.Any(LogLevel::Warning, "SoundManager: BGM AudioClip 'Lobby' not found!");
        // No screens: the game manager has no interface image to draw into.
        leftOut.Any(LogLevel::Error, "[GameManager] no texture image is assigned");
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{});
        Parvell::Core::CoroutineHandler::Reset();
        UIEvents::ResetForTests();
        loader = std::make_shared<engine::ScriptedAssetLoader>();
        engine::Assets::SetLoader(loader);
        backend->signInUser = engine::backend::AuthUser{"uid-rules", {1000, 900000}};  // a returning player
        backend->handler = [this](const std::string& name, const ojson& data) { return Serve(name, data); };
        albums = {{1001, "Character1"}, {1002, "Character2"}, {1003, "Character3"}};
        photos = {
            {1, 1001, Grade::Common, CollectionMethod::Default},   {2, 1001, Grade::Common, CollectionMethod::Gacha},
            {3, 1001, Grade::Common, CollectionMethod::Gacha},     {4, 1001, Grade::Uncommon, CollectionMethod::Gacha},
            {5, 1001, Grade::Rare, CollectionMethod::Gacha},       {6, 1001, Grade::Epic, CollectionMethod::Gacha},
            {7, 1001, Grade::Rare, CollectionMethod::Mission},     {8, 1001, Grade::Epic, CollectionMethod::FullCollection},
            {11, 1002, Grade::Common, CollectionMethod::Default},  {12, 1002, Grade::Common, CollectionMethod::Gacha},
            {13, 1002, Grade::Uncommon, CollectionMethod::Gacha},  {14, 1002, Grade::Rare, CollectionMethod::Gacha},
            {15, 1002, Grade::Rare, CollectionMethod::Mission},    {16, 1002, Grade::Epic, CollectionMethod::FullCollection},
            {21, 1003, Grade::Common, CollectionMethod::Default},  {22, 1003, Grade::Rare, CollectionMethod::Gacha},
        };
        for (int id = 23; id <= 30; ++id) photos.push_back({id, 1003, Grade::Common, CollectionMethod::Gacha});
        tuning = {{"COIN_GACHA_COST", "100"},
                  {"RUBY_GACHA_COST", "50"},
                  {"HEART_GACHA_COST", "5"},
                  {"DUPLICATE_GACHA_RUBY_REWARD", "2"},
                  {"DUPLICATE_GACHA_HEART_REWARD", "1"},
                  {"UNLOCK_MISSION_PHOTO_COST", "300"},
                  {"UNLOCK_FULL_COLLECTION_PHOTO_COST", "500"},
                  {"MISSION_FEVER_COUNT", "5"}};
        record = Record{};
        record.photoList = {1, 11, 21};
        saves.clear();
        failSaves = 0;
        failCode = engine::backend::ErrorCode::Unavailable;
        notices.clear();
        toasts.clear();
        results.clear();
    }
    void TearDown() override {
        // Saves still waiting for their answer finish first, so no awaited call outlives the engine.
        if (engine_) Frames(5);
        observers_.clear();
        Parvell::Core::CoroutineHandler::Reset();
        UIEvents::ResetForTests();
        engine_.reset();
        engine::Assets::SetLoader(nullptr);
        engine::Resources::ResetRoot();
    }

    // Publishes the content and runs the start-up until the game manager is ready.
    void StartGame() {
        for (const auto& [key, value] : tuning)
            loader->AddAsset("GlobalValue", "gv/" + key, "{\"ID\":\"" + key + "\",\"Value\":\"" + value + "\"}");
        for (const auto& [id, option] : albums) {
            loader->AddAsset("Album", "album/" + std::to_string(id),
                             "{\"ID\":" + std::to_string(id) + ",\"Name\":1,\"Age\":20,\"Job\":2,\"Height\":160,\"Weight\":50,\"Bust\":80,\"Waist\":60,\"Hip\":85,\"OptionType\":\"" +
                                 option + "\"}");
        }
        for (const auto& p : photos) {
            loader->AddAsset("Photo", "photo/" + std::to_string(p.id),
                             "{\"ID\":" + std::to_string(p.id) + ",\"AlbumID\":" + std::to_string(p.album) +
                                 ",\"No\":" + std::to_string(p.id) + ",\"Grade\":\"" +
                                 Parvell::Util::EnumName(p.grade) + "\",\"Title\":1,\"Desc\":2,\"ImagePath\":\"P/" +
                                 std::to_string(p.id) + "\",\"CollectionMethod\":\"" +
                                 Parvell::Util::EnumName(p.method) + "\"}");
        }
        for (int id : {101, 102, 103})
            loader->AddAsset("Goods", "goods/" + std::to_string(id),
                             "{\"ID\":" + std::to_string(id) + ",\"Name\":1,\"Desc\":2,\"IconPath\":\"I\"}");

        auto& auth = AuthManager::Instance();
        ASSERT_TRUE(FramesUntil([&] { return auth.IsLogin(); })) << "no sign-in";
        auto& data = DataManager::Instance();
        ASSERT_TRUE(FramesUntil([&] { return data.IsInitialized; })) << "no data";
        auto& currency = CurrencyManager::Instance();
        auto& horseRush = HorseRushManager::Instance();
        ASSERT_TRUE(FramesUntil([&] { return currency.IsInitialized && horseRush.IsInitialized; }));
        auto& game = GameManager::Instance();
        if (beforeGameStart) beforeGameStart(game);  // scene-object values, set before it runs
        ASSERT_TRUE(FramesUntil([&] { return game.IsInitialized; })) << "no game manager";
        Frames(2);  // the start-up's last waits
        saves.clear();
    }

    bool FramesUntil(const std::function<bool()>& done, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine_->Step(1.0f / 60);
        }
        return done();
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine_->Step(dt);
    }

    // The scripted service: getMe gives the record; updateMe stores what it is sent.
    ojson Serve(const std::string& name, const ojson& data) {
        if (name == "updateMe") {
            saves.push_back(data);
            if (failSaves > 0) {
                --failSaves;
                throw engine::backend::BackendError(failCode, "save failed");
            }
            record.photoList = data.at("photoList").get<std::vector<int>>();
            record.currency.clear();
            for (const auto& [key, value] : data.at("currency").items()) record.currency[key] = value.get<int>();
            record.maxScore = data.at("maxScore").get<int>();
            record.maxFever = data.at("maxFever").get<int>();
            record.gamePlayCount = data.at("gamePlayCount").get<int>();
        }
        ojson currency = ojson::object();
        for (const auto& [key, value] : record.currency) currency[key] = value;
        return ojson{{"Ok", true},
                     {"User",
                      {{"PhotoList", record.photoList},
                       {"Currency", currency},
                       {"GamePlayCount", record.gamePlayCount},
                       {"MaxScore", record.maxScore},
                       {"MaxFever", record.maxFever},
                       {"RemoteData", ojson::array()}}}};
    }

    static Parvell::Manager::ObserverManager& Bus() { return Parvell::Manager::ObserverManager::Instance(); }
    // Records every notice of the key as (key, value) into `notices`.
    void Listen(const std::string& key) {
        auto handler = Parvell::Manager::EventBus::NotifyEventHandler::FromCallable(
            [this](const std::string& k, const std::any& value) {
                notices.emplace_back(k, value.type() == typeid(std::int64_t) ? std::any_cast<std::int64_t>(value) : -999);
            });
        observers_.push_back(Bus().Subscribe(key, handler));
    }
    void ListenGoods() {
        for (int id : {101, 102, 103}) Listen("Goods-" + std::to_string(id));
    }
    // Collects toasts and result lists raised through the hub.
    void ListenUI() {
        listen(UIEvents::ShowToast, [this](const std::string& text) { toasts.push_back(text); });
        listen(UIEvents::OpenGachaResultModal, [this](const UIEvents::PhotoList& list) { results.push_back(list); });
    }

    GameManager& Game() { return GameManager::Instance(); }
    DataManager& Data() { return DataManager::Instance(); }
    CurrencyManager& Currency() { return CurrencyManager::Instance(); }
    Parvell::Core::PhotoBoost& Collection() { return *DataManager::Instance().PhotoBoost(); }
    bool Owned(int id) { return Collection().GetLevel(id) == 1; }

    std::shared_ptr<engine::ScriptedAssetLoader> loader;
    online_test::InstalledBackend backend;
    std::vector<std::pair<int, std::string>> albums;
    std::vector<PhotoSpec> photos;
    std::map<std::string, std::string> tuning;
    Record record;
    std::vector<ojson> saves;  // the data of every updateMe call, in order
    int failSaves = 0;         // that many next updateMe calls fail
    engine::backend::ErrorCode failCode = engine::backend::ErrorCode::Unavailable;  // with this error
    std::function<void(GameManager&)> beforeGameStart;
    testsupport::ExpectLogs leftOut;  // what running without the content folder logs

    std::vector<std::pair<std::string, std::int64_t>> notices;
    std::vector<std::string> toasts;
    std::vector<UIEvents::PhotoList> results;

private:
    std::unique_ptr<engine::Engine> engine_;
    std::vector<engine::Subscription> observers_;
};

}  // namespace rules_test

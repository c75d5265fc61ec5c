/*
 * Builds an engine and installs a scripted asset loader as the global asset source before each
 * test, and takes both away afterwards. A test fills `loader` with the JSON builders' texts or
 * with AddMinimalContent, reaches the DataManager singleton through Data() and moves the engine on
 * with Step.
 */
#pragma once
// A fresh engine with a scripted asset loader and a DataManager that loads from it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/ScriptedAssetLoader.h"
#include "engine/loop/Engine.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/data/DataManager.h"
#include "game/data/PhotoBoost.h"
#include "game/data/PhotoGachaTracker.h"
#include "support/LogCheck.h"

namespace lumaro_test {

// `loader` and the engine are null until SetUp has run, so a derived fixture that overrides SetUp
// has to call this one before it adds assets or steps.
class DataTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{});
        Parvell::Core::CoroutineHandler::Reset();
        loader = std::make_shared<engine::ScriptedAssetLoader>();
        engine::Assets::SetLoader(loader);
        // No sign-in here: the collection is built without a server record.
        leftOut.Any(engine::LogLevel::Warning, "[PhotoBoost] no server record yet; the collection starts with no owned photo");
    }
    // Coroutines are reset while the engine still exists, and the engine is destroyed while the
    // loader is still installed; the global loader is cleared last.
    void TearDown() override {
        Parvell::Core::CoroutineHandler::Reset();
        engine_.reset();
        engine::Assets::SetLoader(nullptr);
    }

    Parvell::Manager::DataManager& Data() { return Parvell::Manager::DataManager::Instance(); }
    // Each frame is 1/60 s, so Step(60) advances about one second; zero or less does nothing.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step(1.0f / 60);
    }

    // JSON texts of the four record kinds.
    static std::string AlbumJson(int id, const std::string& option) {
        // Name and Job are numbers derived from the id, so albums do not share them: 1001 gives
        // 10011 and 10012. `option` is inserted without escaping and must not contain quotes.
        return "{\"ID\":" + std::to_string(id) + ",\"Name\":" + std::to_string(id * 10 + 1) +
               ",\"Age\":25,\"Job\":" + std::to_string(id * 10 + 2) +
               ",\"Height\":160,\"Weight\":50,\"Bust\":80,\"Waist\":60,\"Hip\":85,\"OptionType\":\"" + option + "\"}";
    }
    static std::string PhotoJson(int id, int album, int no, const std::string& grade = "Common",
                                 const std::string& method = "Gacha") {
        // The image path follows the id, so photo 3 points to "Photo/3".
        return "{\"ID\":" + std::to_string(id) + ",\"AlbumID\":" + std::to_string(album) + ",\"No\":" +
               std::to_string(no) + ",\"Grade\":\"" + grade + "\",\"Title\":1,\"Desc\":2,\"ImagePath\":\"Photo/" +
               std::to_string(id) + "\",\"CollectionMethod\":\"" + method + "\"}";
    }
    static std::string GoodsJson(int id) {
        return "{\"ID\":" + std::to_string(id) + ",\"Name\":1,\"Desc\":2,\"IconPath\":\"UI/Image/Icon" +
               std::to_string(id) + "\"}";
    }
    static std::string GlobalJson(const std::string& key, const std::string& value) {
        // The value is written as a JSON string even when it is a number, such as "10".
        return "{\"ID\":\"" + key + "\",\"Value\":\"" + value + "\"}";
    }

    // A small complete content set: two albums of two photos, the goods and the tuning keys.
    void AddMinimalContent() {
        // The keys come from DataManager itself, so a key added to its required list is covered
        // here too.
        for (const auto& key : Parvell::Manager::DataManager::RequiredGlobalValueKeys())
            loader->AddAsset("GlobalValue", "gv/" + key, GlobalJson(key, "10"));
        loader->AddAsset("Album", "album/1001", AlbumJson(1001, "Character1"));
        loader->AddAsset("Album", "album/1002", AlbumJson(1002, "Character2"));
        // The second argument must be the id of an album added above. Each album gets one
        // "Default" photo and one with another collection method.
        loader->AddAsset("Photo", "photo/1", PhotoJson(1, 1001, 1, "Common", "Default"));
        loader->AddAsset("Photo", "photo/2", PhotoJson(2, 1001, 2, "Rare"));
        loader->AddAsset("Photo", "photo/3", PhotoJson(3, 1002, 1, "Common", "Default"));
        loader->AddAsset("Photo", "photo/4", PhotoJson(4, 1002, 2, "Epic", "FullCollection"));
        for (int id : {101, 102, 103}) loader->AddAsset("Goods", "goods/" + std::to_string(id), GoodsJson(id));
    }

    std::shared_ptr<engine::ScriptedAssetLoader> loader;
    testsupport::ExpectLogs leftOut;

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace lumaro_test

// The settings file lives in the player's data folder, where anything may change it: any bytes
// must load (a broken file is logged and starts empty), save again, and every value the game
// reads from it must come out as a value or a default.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/settings/SettingsStore.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/core/SettingsManager.h"
#include "game/online/AuthManager.h"
#include "game/online/ads/AdManager.h"
#include "game/screens/components/WebPages.h"
#include "game/screens/modal/ShopModal.h"

namespace {

using Parvell::Manager::SettingsManager;

constexpr const char* kTextKeys[] = {
    Parvell::Core::Ads::AdManager::LAST_AD_TIMES_KEY, Parvell::UI::ShopModal::LAST_AD_HEART_CLAIM_DATE_KEY,
    SettingsManager::LAST_LOGIN_TIME_KEY,             Parvell::UI::WebPages::STORE_PAGE_URL_KEY,
    Parvell::UI::WebPages::GACHA_RATE_PAGE_URL_KEY,
};
constexpr const char* kNumberKeys[] = {
    SettingsManager::CURRENT_ALBUM_KEY, SettingsManager::BACKGROUND_KEY,      SettingsManager::BGM_MUTE_KEY,
    SettingsManager::SFX_MUTE_KEY,      SettingsManager::MINIGAME_TYPE_KEY,   SettingsManager::MINIGAME_ALBUM_ID_KEY,
};

// Everything the game reads from the running engine's store at start-up.
void ReadGameSettings() {
    auto& settings = SettingsManager::Instance();
    settings.GetCurrentAlbumId();
    settings.GetIsDefaultBackground();
    settings.GetBGMMute();
    settings.GetSFXMute();
    settings.GetLastLoginTime();
    settings.GetMinigameType();
    settings.GetMinigameAlbumId();
    Parvell::Core::Ads::AdManager::Instance().LoadLastAdShowTimes();
    Parvell::UI::ShopModal::HasClaimedAdHeartToday();
    AuthManager::ParseLoginTime(engine::Settings::GetString(SettingsManager::LAST_LOGIN_TIME_KEY));
    Parvell::UI::WebPages::StorePageUrl();
    Parvell::UI::WebPages::GachaRatePageUrl();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = fuzzsupport::TempFolder() / "settings.json";
    static engine::Engine& running = *new engine::Engine([] {
        engine::EngineOptions options;  // no window; its own store stays in memory
        options.dataPath = fuzzsupport::TempFolder().string();
        return options;
    }());
    engine::Log::Capture quiet;
    const std::string_view text = fuzzsupport::Text(data, size);

    // The file as the store reads and rewrites it.
    fuzzsupport::WriteFile(file, text);
    engine::SettingsStore stored(file.string());
    for (const char* key : kNumberKeys) stored.GetInt(key), stored.GetFloat(key);
    stored.Save();

    // The game's readers over the stored values, then over the input as each text value.
    engine::SettingsStore& live = running.Settings();
    live.DeleteAll();
    for (const char* key : kNumberKeys) live.SetInt(key, stored.GetInt(key, -1));
    for (const char* key : kTextKeys) live.SetString(key, stored.GetString(key));
    ReadGameSettings();
    for (const char* key : kTextKeys) live.SetString(key, std::string(text));
    ReadGameSettings();
    return 0;
}

/*
 * Reads and writes the game's settings through the engine's shared settings store, keeping no copy
 * here, so a getter sees whatever the store holds at that moment. Each setter changes its key
 * first and then saves, so the new value is part of what is written. Flags are stored as integers
 * and the login time as local-time text, which the two date functions convert to and from a time
 * point.
 */
#include "game/core/SettingsManager.h"

#include <cstdio>
#include <ctime>

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/settings/SettingsStore.h"

namespace Parvell::Manager {

using engine::Settings;

// Only a stored 1 counts as true; a missing key, 0 or a stray 2 all read as false. The mute flags
// follow the same rule.
bool SettingsManager::GetIsDefaultBackground() const { return Settings::GetInt(BACKGROUND_KEY, 0) == 1; }

void SettingsManager::SetIsDefaultBackground(bool value) {
    Settings::SetInt(BACKGROUND_KEY, value ? 1 : 0);
    Save();
}

int SettingsManager::GetCurrentAlbumId() const { return Settings::GetInt(CURRENT_ALBUM_KEY, DEFAULT_ALBUM_ID); }

void SettingsManager::SetCurrentAlbumId(int albumId) {
    Settings::SetInt(CURRENT_ALBUM_KEY, albumId);
    Save();
}

bool SettingsManager::GetBGMMute() const { return Settings::GetInt(BGM_MUTE_KEY, 0) == 1; }

void SettingsManager::SetBGMMute(bool isMute) {
    Settings::SetInt(BGM_MUTE_KEY, isMute ? 1 : 0);
    Save();
}

bool SettingsManager::GetSFXMute() const { return Settings::GetInt(SFX_MUTE_KEY, 0) == 1; }

void SettingsManager::SetSFXMute(bool isMute) {
    Settings::SetInt(SFX_MUTE_KEY, isMute ? 1 : 0);
    Save();
}

SettingsManager::DateTime SettingsManager::GetLastLoginTime() const {
    const std::string text = Settings::GetString(LAST_LOGIN_TIME_KEY, "");
    // A missing time is normal before the first login, so it returns before the parse and logs no
    // warning.
    if (text.empty()) return DateTime::min();
    DateTime time;
    if (!TryParseDateTime(text, time)) {
        engine::Log::Warning("SettingsManager: unreadable " + std::string(LAST_LOGIN_TIME_KEY) + " '" + text +
                             "', treated as never");
        return DateTime::min();
    }
    return time;
}

void SettingsManager::SetLastLoginTime(DateTime time) {
    Settings::SetString(LAST_LOGIN_TIME_KEY, FormatDateTime(time));
    Save();
}

int SettingsManager::GetMinigameType() const { return Settings::GetInt(MINIGAME_TYPE_KEY, 0); }

void SettingsManager::SetMinigameType(int type) {
    Settings::SetInt(MINIGAME_TYPE_KEY, type);
    Save();
}

int SettingsManager::GetMinigameAlbumId() const { return Settings::GetInt(MINIGAME_ALBUM_ID_KEY, -1); }

void SettingsManager::SetMinigameAlbumId(int albumId) {
    Settings::SetInt(MINIGAME_ALBUM_ID_KEY, albumId);
    Save();
}

void SettingsManager::Save() { Settings::Save(); }

void SettingsManager::DeleteAll() { Settings::DeleteAll(); }

std::string SettingsManager::FormatDateTime(DateTime time) {
    using namespace std::chrono;
    // The offset is added before the split into day and time, so the date can roll over: 23:30:15
    // UTC on 9 March at +540 minutes gives 2024-03-10T08:30:15.
    const auto local = floor<seconds>(time) + minutes(engine::Clock::LocalOffsetMinutes());
    const auto day = floor<days>(local);
    const year_month_day ymd{day};
    const hh_mm_ss hms{local - day};
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return buffer;
}

bool SettingsManager::TryParseDateTime(const std::string& text, DateTime& out) {
    using namespace std::chrono;
    // The sign-in writes the local time as ISO 8601 ("2024-03-10T08:30:15"); a space in place of
    // the 'T' is read too, as older builds wrote it.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char separator = 0, tail = 0;
    // The last %c catches trailing text: a full time fills exactly 7 fields, "2024-03-10" only 3,
    // and a time ending in "Z" fills 8 and is refused.
    const int n = std::sscanf(text.c_str(), "%d-%d-%d%c%d:%d:%d%c", &y, &mo, &d, &separator, &h, &mi, &s, &tail);
    if (n != 7 || (separator != 'T' && separator != ' ')) return false;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Refuses impossible dates such as 30 February, and negative parts, which %d accepts. `out` is
    // untouched on failure.
    if (!ymd.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return false;
    const auto local = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    // The text carries no zone, so it is read with the offset in force now, undoing what
    // FormatDateTime added.
    out = local - minutes(engine::Clock::LocalOffsetMinutes());
    return true;
}

}  // namespace Parvell::Manager

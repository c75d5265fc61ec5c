#pragma once
#include <chrono>
#include <string>

#include "framework/patterns/Singleton.h"

namespace Parvell::Manager {

// Typed accessors for the game's local settings keys, with the same keys and encodings their
// owners use. Every setter writes the store out at once.
class SettingsManager : public Core::Singleton<SettingsManager> {
public:
    using DateTime = std::chrono::system_clock::time_point;

    static constexpr const char* BACKGROUND_KEY = "IsDefaultBackground";
    static constexpr const char* CURRENT_ALBUM_KEY = "CurrentAlbum";
    static constexpr const char* BGM_MUTE_KEY = "BGM_MUTE";
    static constexpr const char* SFX_MUTE_KEY = "SFX_MUTE";
    static constexpr const char* LAST_LOGIN_TIME_KEY = "LastLoginAnalyticsTime";
    static constexpr const char* MINIGAME_TYPE_KEY = "MinigameType";
    static constexpr const char* MINIGAME_ALBUM_ID_KEY = "MinigameAlbumId";

    static constexpr int DEFAULT_ALBUM_ID = 1002;

    bool GetIsDefaultBackground() const;
    void SetIsDefaultBackground(bool value);
    int GetCurrentAlbumId() const;
    void SetCurrentAlbumId(int albumId);
    bool GetBGMMute() const;
    void SetBGMMute(bool isMute);
    bool GetSFXMute() const;
    void SetSFXMute(bool isMute);
    // The stored time; the smallest time point when absent or unreadable.
    DateTime GetLastLoginTime() const;
    // Stores the local date and time "yyyy-MM-dd HH:mm:ss" (to the second).
    void SetLastLoginTime(DateTime time);
    int GetMinigameType() const;
    void SetMinigameType(int type);
    // The chosen album id; -1 when none was chosen.
    int GetMinigameAlbumId() const;
    void SetMinigameAlbumId(int albumId);

    void Save();
    // Deletes every key of the store, without saving.
    void DeleteAll();

    // The text form used for the last login time, and its reading (none when unreadable).
    static std::string FormatDateTime(DateTime time);
    static bool TryParseDateTime(const std::string& text, DateTime& out);
};

}  // namespace Parvell::Manager

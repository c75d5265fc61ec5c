// The mini-game and tutorial side of GameManager: the kind of run and its album, and the three
// one-time tutorial flags, all kept in the settings store.
#include "engine/base/Log.h"
#include "engine/settings/SettingsStore.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"

namespace Parvell::Manager {

using engine::Settings;

// Has to run after StartAlbum, because the last fallback, DefaultAlbum, reads the album list
// filled there.
void GameManager::LoadMinigameData() {
    const int storedType = Settings::GetInt(MINIGAME_TYPE_KEY, 0);
    if (storedType == static_cast<int>(MinigameType::Sexy)) {
        _currentMinigameType = MinigameType::Sexy;
    } else {
        if (storedType != static_cast<int>(MinigameType::General))
            engine::Log::Warning("[GameManager] stored mini-game type " + std::to_string(storedType) +
                                 " is unknown; using General");
        // Reached for General and for every unknown number. The stored value is not corrected, so
        // an unknown one is warned about again at the next load.
        _currentMinigameType = MinigameType::General;
    }

    std::int32_t id = Settings::GetInt(MINIGAME_ALBUM_ID_KEY, -1);
    // -1 stands for no album chosen yet, which is not an error and therefore logs no warning.
    if (id == -1) id = DEFAULT_MINIGAME_ALBUM_ID;
    const auto& data = DataManager::Instance();
    _selectedMinigameAlbum = data.GetAlbumData(id);
    if (!_selectedMinigameAlbum) {
        // A run reads its album's photos: fall back to album 1002, else the default album.
        engine::Log::Warning("[GameManager] mini-game album " + std::to_string(id) +
                             " does not exist; using the default album");
        _selectedMinigameAlbum = data.GetAlbumData(DEFAULT_MINIGAME_ALBUM_ID);
        // Also reached when the missing id was the fixed default itself, as the lookup above then
        // fails a second time. The result is still null if there are no albums.
        if (!_selectedMinigameAlbum) _selectedMinigameAlbum = DefaultAlbum();
    }
}

// A flag is true only if exactly 1 is stored, the value StoreFlag writes; a missing key means not
// played.
void GameManager::StartTutorial() {
    _isMinigameButtonTutorialPlayed = Settings::GetInt(MINIGAME_BUTTON_TUTORIAL_KEY, 0) == 1;
    _isGameStartTutorialPlayed = Settings::GetInt(GAME_START_TUTORIAL_KEY, 0) == 1;
    _isMinigameTutorialModalPlayed = Settings::GetInt(MINIGAME_TUTORIAL_MODAL_KEY, 0) == 1;
}

void GameManager::SetMinigameType(MinigameType minigameType) {
    _currentMinigameType = minigameType;
    // The enumerator's number is what gets stored, and LoadMinigameData compares against the same
    // cast. Renumbering MinigameType would change the meaning of values already saved.
    Settings::SetInt(MINIGAME_TYPE_KEY, static_cast<int>(minigameType));
    Settings::Save();
}

void GameManager::SetSelectedMinigameAlbum(std::int32_t albumId) {
    // Looked up before anything changes, so an unknown id leaves both the selected album and the
    // stored id as they were.
    auto album = DataManager::Instance().GetAlbumData(albumId);
    if (!album) {
        engine::Log::Warning("[GameManager] mini-game album " + std::to_string(albumId) + " does not exist; ignored");
        return;
    }
    _selectedMinigameAlbum = std::move(album);
    Settings::SetInt(MINIGAME_ALBUM_ID_KEY, albumId);
    Settings::Save();
}

// Sets the member and its stored copy together. The key must be the one StartTutorial reads for
// that same flag, or the tutorial's state is lost at the next start.
void GameManager::StoreFlag(const char* key, bool& flag) {
    flag = true;
    Settings::SetInt(key, 1);
    Settings::Save();
}

void GameManager::PlayMinigameButtonTutorial() { StoreFlag(MINIGAME_BUTTON_TUTORIAL_KEY, _isMinigameButtonTutorialPlayed); }

void GameManager::PlayGameStartTutorial() { StoreFlag(GAME_START_TUTORIAL_KEY, _isGameStartTutorialPlayed); }

void GameManager::PlayMinigameTutorialModal() { StoreFlag(MINIGAME_TUTORIAL_MODAL_KEY, _isMinigameTutorialModalPlayed); }

}  // namespace Parvell::Manager

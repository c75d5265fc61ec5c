// The album side of GameManager: the current album, the selected photo and peek mode, browsing,
// and the background choice.
#include <algorithm>

#include "engine/base/Log.h"
#include "engine/settings/SettingsStore.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"

namespace Parvell::Manager {

using engine::Settings;

namespace {

// Position of the album or photo with this id in the list; -1 when none matches.
template <class List>
int PositionOf(const List& list, std::int32_t id) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->ID == id) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// The default is the second entry, so its identity depends on the order in which DataManager lists
// the albums. LoadMinigameData also falls back to it.
GameManager::AlbumPtr GameManager::DefaultAlbum() const {
    if (_albumDatas.size() >= 2) return _albumDatas[1];
    // Content with fewer than two albums has no default; the first album keeps the screens going.
    return _albumDatas.empty() ? nullptr : _albumDatas[0];
}

// Fills _albumDatas, which DefaultAlbum and the browsing methods read, so it has to run before any
// of them.
void GameManager::StartAlbum() {
    _isDefaultBackground = Settings::GetInt(BACKGROUND_SAVE_KEY, 0) == 1;
    _albumDatas = DataManager::Instance().GetAllAlbumData();
    if (_albumDatas.size() < 2) engine::Log::Error("[GameManager] the content needs at least two albums");
    const AlbumPtr fallback = DefaultAlbum();
    const std::int32_t defaultId = fallback ? fallback->ID : 0;
    // With nothing stored the default album's id is looked up, or 0 when there are no albums at
    // all.
    const std::int32_t storedId = Settings::GetInt(ALBUM_SAVE_KEY, defaultId);
    _currentAlbum = DataManager::Instance().GetAlbumData(storedId);
    if (!_currentAlbum) {
        // The album data changed since the id was stored: show the default album instead.
        engine::Log::Warning("[GameManager] stored album " + std::to_string(storedId) +
                             " does not exist; showing the default album");
        // The stored id is left as it was; only NextAlbum or PrevAlbum writes a new one. With no
        // albums the current album stays null.
        _currentAlbum = fallback;
    }
}

void GameManager::NextAlbum() {
    if (_albumDatas.empty()) return;
    const int i = _currentAlbum ? PositionOf(_albumDatas, _currentAlbum->ID) : -1;
    const int last = static_cast<int>(_albumDatas.size()) - 1;
    // Wraps at the end, and an album that is not in the list restarts at the first. With three
    // albums, index 1 goes to 2, while 2 and -1 both go to 0.
    _currentAlbum = _albumDatas[static_cast<std::size_t>(i < 0 || i == last ? 0 : i + 1)];
    Settings::SetInt(ALBUM_SAVE_KEY, _currentAlbum->ID);
    Settings::Save();
}

void GameManager::PrevAlbum() {
    if (_albumDatas.empty()) return;
    const int i = _currentAlbum ? PositionOf(_albumDatas, _currentAlbum->ID) : -1;
    const int last = static_cast<int>(_albumDatas.size()) - 1;
    // One test covers both the first album and one not found: with three albums, index 2 goes to
    // 1, while 0 and -1 both go to 2.
    _currentAlbum = _albumDatas[static_cast<std::size_t>(i <= 0 ? last : i - 1)];
    Settings::SetInt(ALBUM_SAVE_KEY, _currentAlbum->ID);
    Settings::Save();
}

// Built afresh on each call, so a photo gained since the last call is included. The list is empty
// when there is no current album, no photo data for it or no collection yet.
GameManager::PhotoList GameManager::GetCurrentOwnedPhotos() const {
    PhotoList owned;
    const auto& data = DataManager::Instance();
    if (!_currentAlbum || !data.GetAllPhotoDatas().Contains(_currentAlbum->ID) || !data.PhotoBoost()) return owned;
    for (const auto& [id, photo] : data.GetPhotoDatasByAlbumID(_currentAlbum->ID)) {
        // Ownership here means a level of exactly 1, whereas IsAllCollection goes by quantity.
        if (data.PhotoBoost()->GetLevel(id) == 1) owned.push_back(photo);
    }
    return owned;
}

void GameManager::SelectPhoto(std::int32_t albumId, std::int32_t photoId, bool isPeekMode) {
    _selectedPhoto = DataManager::Instance().GetPhotoData(albumId, photoId);
    _isPeekMode = isPeekMode;
}

// Steps through the owned photos of the current album only. When there are none, the selection and
// peek mode stay untouched.
void GameManager::NextPhoto() {
    const PhotoList owned = GetCurrentOwnedPhotos();
    if (owned.empty()) return;
    const int i = _selectedPhoto ? PositionOf(owned, _selectedPhoto->ID) : -1;
    const int last = static_cast<int>(owned.size()) - 1;
    // A selected photo that is not among the owned ones, for instance one from another album,
    // gives -1 and so leads to the first.
    const PhotoPtr& next = owned[static_cast<std::size_t>(i < 0 || i == last ? 0 : i + 1)];
    // A non-empty list implies a current album, so the pointer needs no check here. Passing false
    // ends peek mode.
    SelectPhoto(_currentAlbum->ID, next->ID, false);
}

void GameManager::PrevPhoto() {
    const PhotoList owned = GetCurrentOwnedPhotos();
    if (owned.empty()) return;
    const int i = _selectedPhoto ? PositionOf(owned, _selectedPhoto->ID) : -1;
    const int last = static_cast<int>(owned.size()) - 1;
    // From the first photo, or from one not in the list, it goes to the last: with four owned
    // photos, 0 and -1 both give 3.
    const PhotoPtr& prev = owned[static_cast<std::size_t>(i <= 0 ? last : i - 1)];
    SelectPhoto(_currentAlbum->ID, prev->ID, false);
}

void GameManager::SetIsDefaultBackground(bool isChanged) {
    _isDefaultBackground = isChanged;
    // Written as 1 or 0 because StartAlbum takes only an exact 1 as true.
    Settings::SetInt(BACKGROUND_SAVE_KEY, isChanged ? 1 : 0);
    Settings::Save();
}

// One photo with quantity 0 is enough for false, and so is a missing collection. A grade without
// photos gives true, since the loop finds nothing lacking.
bool GameManager::IsAllCollection(Core::Grade grade) const {
    const auto& data = DataManager::Instance();
    const Core::PhotoBoost* collection = data.PhotoBoost();
    for (const auto& photo : data.GetPhotoDatasByGrade(grade)) {
        if (!collection || collection->GetQuantity(photo->ID) == 0) return false;
    }
    return true;
}

}  // namespace Parvell::Manager

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Routine.h"
#include "framework/data/Grade.h"
#include "framework/patterns/Singleton.h"
#include "framework/util/OrderedMap.h"
#include "game/core/Album.h"
#include "game/core/CallbackList.h"
#include "game/core/GameEnums.h"
#include "game/core/Photo.h"
#include "game/online/UserDto.h"

namespace engine::ui {
class PanelSettings;
}

namespace engine::widget {
class CanvasScaler;
class RawImage;
}  // namespace engine::widget

namespace Parvell::Controller {
class KeyDownController;
}

namespace Parvell::Manager {

// The game's central manager in the main scene. Its code is split by concern:
//   GameManager.cpp          start-up, the off-screen texture of the interface, product ids
//   GameManager.Album.cpp    current album, selected photo, browsing, background choice
//   GameManager.Gacha.cpp    the selected gacha, costs, draws, full-collection grants
//   GameManager.Minigame.cpp mini-game kind and album, tutorial flags
//   GameManager.Product.cpp  shop product grants
//   GameManager.Save.cpp     the server record written after every change of progress
// Main thread only.
class GameManager : public Core::Singleton<GameManager> {
public:
    using AlbumPtr = InGame::Data::AlbumPtr;
    using PhotoPtr = InGame::Data::PhotoPtr;
    using PhotoList = std::vector<PhotoPtr>;

    enum class MinigameType : std::int32_t { General = 0, Sexy = 1 };

    static constexpr const char* ALBUM_SAVE_KEY = "CurrentAlbum";
    static constexpr const char* BACKGROUND_SAVE_KEY = "IsDefaultBackground";
    static constexpr const char* MINIGAME_TYPE_KEY = "MinigameType";
    static constexpr const char* MINIGAME_ALBUM_ID_KEY = "MinigameAlbumId";
    static constexpr const char* MINIGAME_BUTTON_TUTORIAL_KEY = "IsMinigameButtonTutorialPlayed";
    static constexpr const char* GAME_START_TUTORIAL_KEY = "IsGameStartTutorialPlayed";
    static constexpr const char* MINIGAME_TUTORIAL_MODAL_KEY = "IsMinigameTutorialModalPlayed";
    // The mini-game album when none was chosen.
    static constexpr std::int32_t DEFAULT_MINIGAME_ALBUM_ID = 1002;

    GameManager();
    ~GameManager() override;

    // The shop's product ids, in shop order.
    const std::vector<std::string> InAppProducts;

    // --- start-up -------------------------------------------------------------------------
    // 60 frames per second, whatever the display.
    void SetApplicationOption();
    // The back-key object ("InputController", a child of this object) and the lobby music.
    void StartMain();
    engine::Ref<Controller::KeyDownController> KeyDownController() const { return _keyDownController; }

    // Values of the scene object, set before the manager first runs. An assigned off-screen
    // texture is replaced at start-up by a render target of the screen's size, which the UI
    // panel draws into and the texture image shows.
    void SetOffscreenTexture(engine::TextureId texture) { _offscreenTexture = texture; }
    engine::TextureId OffscreenTexture() const { return _offscreenTexture; }
    // The UI panel drawn into the off-screen texture; may be empty.
    void SetPanelSettings(std::shared_ptr<engine::ui::PanelSettings> panelSettings) {
        _panelSettings = std::move(panelSettings);
    }
    void SetCanvasScaler(engine::Ref<engine::widget::CanvasScaler> scaler) { _canvasScaler = scaler; }
    void SetTextureImage(engine::Ref<engine::widget::RawImage> image) { _textureImage = image; }

    // --- albums and photos ----------------------------------------------------------------
    void StartAlbum();
    AlbumPtr CurrentAlbum() const { return _currentAlbum; }
    PhotoPtr SelectedPhoto() const { return _selectedPhoto; }
    bool IsPeekMode() const { return _isPeekMode; }
    bool IsDefaultBackground() const { return _isDefaultBackground; }
    // Browse the albums in load order, wrapping round; the new album is stored at once.
    void NextAlbum();
    void PrevAlbum();
    // The photo, or none when the album or the photo does not exist.
    void SelectPhoto(std::int32_t albumId, std::int32_t photoId, bool isPeekMode);
    // Browse the current album's owned photos, wrapping round; peek mode ends.
    void NextPhoto();
    void PrevPhoto();
    PhotoList GetCurrentOwnedPhotos() const;
    void SetIsDefaultBackground(bool isChanged);
    // Every photo of the grade, in all albums, has at least one copy (true for none).
    bool IsAllCollection(Core::Grade grade) const;

    // --- gacha ----------------------------------------------------------------------------
    void StartGacha();
    Lumaro::Enum::GachaType CurrentGachaType() const { return _currentGachaType; }
    void SetCurrentGachaType(Lumaro::Enum::GachaType gachaType) { _currentGachaType = gachaType; }
    // Whether a draw of `count` photos may run now, with the goods id and amount it costs
    // (-1 and 1 for a free draw). A draw whose cost (when paid) or duplicate compensation is a
    // tuning value that cannot be read or is below zero may not run. Throws std::logic_error
    // for an unknown gacha type.
    bool CanGacha(std::int32_t count, bool isFree, std::int32_t& costIndex, std::int32_t& requiredCost) const;
    // The draw: pays, draws, pays duplicates' compensation, grants completed albums'
    // full-collection photos, saves and asks the interface to show the result.
    void Gacha(std::int32_t count, bool isFree);
    // (every photo of the album apart from its full-collection photo has a copy, the id of the
    // album's full-collection photo or -1).
    std::pair<bool, std::int32_t> CheckFullCollection(std::int32_t albumID) const;
    // A draw's photos with their copies (first-drawn order) as the result list: each photo
    // once in that order, then each photo's further copies in the same order
    // (draws A B A C B A -> A B C A A B).
    static PhotoList ExpandDrawResult(const Util::OrderedMap<PhotoPtr, std::int32_t>& drawn);
    // The copies that the player already held as they arrived: all `copies` of a photo owned
    // before the draw (quantity after it above `copies`), else all but the first.
    static std::int64_t CountDuplicates(std::int32_t copies, std::int32_t quantityAfterDraw);

    // --- mini-game and tutorials ----------------------------------------------------------
    void LoadMinigameData();
    void StartTutorial();
    MinigameType CurrentMinigameType() const { return _currentMinigameType; }
    AlbumPtr SelectedMinigameAlbum() const { return _selectedMinigameAlbum; }
    void SetMinigameType(MinigameType minigameType);
    // An id that names no album is refused (logged) and not stored.
    void SetSelectedMinigameAlbum(std::int32_t albumId);
    bool IsMinigameButtonTutorialPlayed() const { return _isMinigameButtonTutorialPlayed; }
    bool IsGameStartTutorialPlayed() const { return _isGameStartTutorialPlayed; }
    bool IsMinigameTutorialModalPlayed() const { return _isMinigameTutorialModalPlayed; }
    void PlayMinigameButtonTutorial();
    void PlayGameStartTutorial();
    void PlayMinigameTutorialModal();

    // --- products -------------------------------------------------------------------------
    // Credits the product 0.5 s later, hides the loading overlay, tells the screens and
    // saves. Every press is its own grant, so two quick presses credit both.
    void RewardPurchasedProduct(const std::string& productId);
    // Registers for every later grant, for as long as the returned subscription is held (none
    // for an empty function).
    engine::Subscription SubscribePurchaseSuccessForUI(std::function<void()> onPurchaseSuccessForUI);

    // --- save -----------------------------------------------------------------------------
    // Sends the whole progress to the server without waiting. A save that does not get through
    // is followed by another with the state of that moment (unless a newer save has gone out
    // meanwhile), a few times; one the server refuses is not. When the progress stays unsaved
    // the player is told by a toast ("SAVE_FAILED", "SAVE_REFUSED"), once until a save succeeds.
    void Save();
    // The record a save sends now.
    UserDto CreateSaveData() const;

protected:
    void Start() override;

private:
    // Replaces the off-screen texture by a screen-sized render target for the UI panel.
    void SetUpOffscreenTexture();
    // The default album: the second in load order.
    AlbumPtr DefaultAlbum() const;
    void StoreFlag(const char* key, bool& flag);

    engine::Routine GrantProduct(std::string productId);
    engine::Task<void> SendSave(std::uint64_t saveNumber, int attempt);
    engine::Routine RetrySaveLater(std::uint64_t saveNumber, int attempt, float delaySeconds);
    void ReportSaveFailure(const char* key);

    engine::Ref<Controller::KeyDownController> _keyDownController;
    engine::TextureId _offscreenTexture = 0;
    std::shared_ptr<engine::ui::PanelSettings> _panelSettings;
    engine::Ref<engine::widget::CanvasScaler> _canvasScaler;
    engine::Ref<engine::widget::RawImage> _textureImage;

    bool _isDefaultBackground = false;
    AlbumPtr _currentAlbum;
    std::vector<AlbumPtr> _albumDatas;
    PhotoPtr _selectedPhoto;
    bool _isPeekMode = false;

    Lumaro::Enum::GachaType _currentGachaType = Lumaro::Enum::GachaType::Coin;
    // None when the tuning value cannot be read or is below zero: the draws that use it are
    // unavailable.
    std::optional<std::int32_t> _coinGachaCost = 0;
    std::optional<std::int32_t> _rubyGachaCost = 0;
    std::optional<std::int32_t> _heartGachaCost = 0;
    std::optional<std::int32_t> _duplicateGachaRubyReward = 0;
    std::optional<std::int32_t> _duplicateGachaHeartReward = 0;

    MinigameType _currentMinigameType = MinigameType::General;
    AlbumPtr _selectedMinigameAlbum;
    bool _isMinigameButtonTutorialPlayed = false;
    bool _isGameStartTutorialPlayed = false;
    bool _isMinigameTutorialModalPlayed = false;

    UI::Event::CallbackList<> _onPurchaseSuccessForUI;

    // Numbers the saves, so a failed one is retried only while it is still the latest.
    std::uint64_t _saveCount = 0;
    // The player has been told that the progress is not saved; cleared by the next good save.
    bool _saveFailureShown = false;
};

}  // namespace Parvell::Manager

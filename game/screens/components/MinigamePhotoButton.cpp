/*
 * Lets the player choose the mini-game's album by pressing one of its photos. SetPhoto works out
 * from the photo boosts whether the photo is locked and keeps the answer in _isDisabled; a press
 * then either shows a toast with the condition to meet or selects the album and calls the owner's
 * callback. A press on an empty slot does nothing.
 */
#include "game/screens/components/MinigamePhotoButton.h"

#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/minigame/HorseRushManager.h"
#include "game/screens/components/ScreenHelpers.h"
#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

using Event::UIEvents;
using Lumaro::Enum::CollectionMethod;
using Manager::DataManager;
using Manager::GameManager;
using Util::Local;
namespace VE = ViewElements;

MinigamePhotoButton::MinigamePhotoButton(engine::ui::ElementRef<engine::ui::Button> button, std::function<void()> onClickPhotoButton)
    : _button(std::move(button)), _onClickPhotoButton(std::move(onClickPhotoButton)) {
    _disablePanel = VE::Find(_button, "disablePanel", "MinigamePhotoButton");
    _selectPanel = VE::Find(_button, "selectPanel", "MinigamePhotoButton");
}

void MinigamePhotoButton::SetPhoto(InGame::Data::PhotoPtr photo, bool isSelected) {
    _photo = std::move(photo);
    if (!_photo) {
        Clear();
        return;
    }
    VE::SetDisplay(_button, true);
    VE::SetBackgroundImage(_button, Screens::ThumbnailPath(_photo->ImagePath));
    auto& data = DataManager::Instance();
    const auto* boost = data.PhotoBoost();
    if (_photo->CollectionMethod == CollectionMethod::Mission) {
        // A mission photo is unlocked by its own boost level: level 0, or no boost data at all,
        // keeps it locked.
        _isDisabled = !boost || boost->GetLevel(_photo->ID) == 0;
    } else {
        const auto album = data.GetAlbumData(_photo->AlbumID);
        // Other photos depend on the total for their album's option; missing boost data or a
        // missing album counts as 0, and a total equal to the requirement is enough.
        const double owned = (boost && album) ? boost->GetOptionTotalValue(album->OptionType) : 0.0;
        _isDisabled = owned < REQUIRED_ALBUM_COUNT;
    }
    VE::SetDisplay(_disablePanel, _isDisabled);
    // A locked photo never shows as selected, even when isSelected is true.
    VE::SetDisplay(_selectPanel, !_isDisabled && isSelected);
}

void MinigamePhotoButton::Clear() {
    _photo.reset();
    _isDisabled = true;
    VE::SetDisplay(_button, false);
}

void MinigamePhotoButton::RegisterCallback() {
    // The click handler captures this, so the subscription must end before the object goes.
    if (!_click.Active())
        _click = VE::RegisterClick(_button, [this](engine::ui::ClickEvent& evt) { OnClickPhotoButton(evt); });
}

void MinigamePhotoButton::UnregisterCallback() { _click.End(); }

void MinigamePhotoButton::OnClickPhotoButton(engine::ui::ClickEvent&) {
    if (!_photo) return;
    if (_isDisabled) {
        const std::string text =
            _photo->CollectionMethod == CollectionMethod::Mission
                ? Local::GetLocalizedUIString("REQUIRE_FEVER_STREAK", {HorseRushManager::Instance().MissionFeverCount()})
                : Local::GetLocalizedUIString("REQUIRE_ALBUM_COUNT", {2});
        UIEvents::ShowToast.Invoke(text);
        return;
    }
    // Set before the callback runs, so the owner can already rely on the new selection.
    GameManager::Instance().SetSelectedMinigameAlbum(_photo->AlbumID);
    if (_onClickPhotoButton) _onClickPhotoButton();
}

}  // namespace Parvell::UI

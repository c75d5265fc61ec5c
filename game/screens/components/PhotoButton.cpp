/*
 * Fills one album slot with a photo and routes clicks on the slot and on its peek button. The lock
 * state is worked out when a photo is set and the click handlers act on that stored value, so a
 * photo unlocked later needs another SetPhoto before the slot treats it as owned. Each handler
 * selects the photo in GameManager before raising the event that opens something, and the peek
 * path does both only once the advert has paid out.
 */
#include "game/screens/components/PhotoButton.h"

#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/online/ads/AdManager.h"
#include "game/screens/components/ScreenHelpers.h"
#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

using Event::UIEvents;
using Lumaro::Enum::CollectionMethod;
using Manager::DataManager;
using Manager::GameManager;
using Util::Local;

PhotoButton::PhotoButton(engine::ui::ElementRef<engine::ui::Button> button) : _button(std::move(button)) {
    _lockPanel = ViewElements::Find(_button, "lockPanel", "PhotoButton");
    _adButton = ViewElements::Find<engine::ui::Button>(_button, "adButton", "PhotoButton");
    // A slot may have no unlock caption.
    if (_button) _unlockLabel = _button->Q<engine::ui::Label>("unlockLabel");
    // With no label in the peek button, _adCaption stays null.
    if (auto caption = ViewElements::FirstLabel(_adButton)) {
        _adCaption = std::make_unique<FitLabel>(caption, false, PEEK_MIN_FONT_SIZE);
        _adCaption->SetText(Local::GetLocalizedUIString("PEEK"));
    }
    ViewElements::SetText(_unlockLabel, Local::GetLocalizedUIString("UNLOCK"));
}

bool PhotoButton::IsUnlockable(const InGame::Data::Photo& photo) {
    return photo.CollectionMethod == CollectionMethod::Mission || photo.CollectionMethod == CollectionMethod::FullCollection;
}

void PhotoButton::SetPhoto(InGame::Data::PhotoPtr photo) {
    _photo = std::move(photo);
    if (!_photo) {
        Clear();
        return;
    }
    ViewElements::SetDisplay(_button, true);
    ViewElements::SetBackgroundImage(_button, Screens::ThumbnailPath(_photo->ImagePath));
    const auto* boost = DataManager::Instance().PhotoBoost();
    // Level 0 counts as not owned, and so does a missing boost table: level 3 unlocks the slot,
    // while level 0 or no table locks it.
    _isLocked = !(boost && boost->GetLevel(_photo->ID) != 0);
    ViewElements::SetDisplay(_lockPanel, _isLocked);
    // Only photos the purchase modal can unlock say so; a gacha photo's tap only points to the gacha.
    ViewElements::SetDisplay(_unlockLabel, _isLocked && IsUnlockable(*_photo));
}

void PhotoButton::Clear() {
    _photo.reset();
    _isLocked = false;
    ViewElements::SetDisplay(_button, false);
}

void PhotoButton::RegisterCallback() {
    // The Active checks keep a repeated call from registering a second handler. The handlers
    // capture this, so the subscriptions must not outlive the slot.
    if (!_click.Active())
        _click = ViewElements::RegisterClick(_button, [this](engine::ui::ClickEvent& evt) { OnClickPhotoButton(evt); });
    if (!_adClick.Active())
        _adClick = ViewElements::RegisterClick(_adButton, [this](engine::ui::ClickEvent& evt) { OnClickAdButton(evt); });
}

void PhotoButton::UnregisterCallback() {
    _click.End();
    _adClick.End();
}

void PhotoButton::OnClickPhotoButton(engine::ui::ClickEvent&) {
    // A slot that never got a photo (fewer photos than slots) has nothing to open.
    if (!_photo) return;
    GameManager::Instance().SelectPhoto(_photo->AlbumID, _photo->ID, false);
    if (!_isLocked) {
        UIEvents::OnClickPictureButton();
    } else if (IsUnlockable(*_photo)) {
        UIEvents::OnOpenPurchaseModal();
    } else {
        UIEvents::OnShowToast(Local::GetLocalizedUIString("GET_PHOTO_FROM_GACHA"));
    }
}

void PhotoButton::OnClickAdButton(engine::ui::ClickEvent& evt) {
    // Stopped before the photo check, so that a peek click never reaches the slot's own handler,
    // not even on an empty slot.
    evt.StopPropagation();
    if (!_photo) return;
    // The reward belongs to this click's photo, whatever the slot shows when it arrives.
    auto photo = _photo;
    // The callback captures the photo but not this, and ShowAdSuccess is static, so the reward
    // still works if the slot is gone by then.
    Core::Ads::AdManager::Instance().ShowAd(Core::Ads::AdFeatureType::PeekReward, [photo] { ShowAdSuccess(photo); });
}

void PhotoButton::ShowAdSuccess(const InGame::Data::PhotoPtr& photo) {
    GameManager::Instance().SelectPhoto(photo->AlbumID, photo->ID, true);
    UIEvents::OnClickPictureButton();
}

}  // namespace Parvell::UI

/*
 * Offers the selected locked photo for rubies and carries out the unlock. Show reads the photo,
 * album, price and ruby balance from the managers, and OnClickPurchase reads the selected photo
 * again before handing its ID to DataManager. On success control passes to the picture modal and
 * the observers of the album page are notified.
 */
#include "game/screens/modal/PurchaseModal.h"

#include "framework/manager/ObserverManager.h"
#include "framework/toolkit/Toolkit.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/TuningValue.h"
#include "game/data/GameManager.h"
#include "game/minigame/HorseRushManager.h"
#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

using Event::UIEvents;
using Lumaro::Enum::CollectionMethod;
using Manager::CurrencyManager;
using Manager::DataManager;
using Manager::GameManager;
using Manager::ObserverManager;
using Util::Local;
using Util::Toolkit;
namespace VE = ViewElements;

namespace {
constexpr const char* kOwner = "PurchaseModal";
}

PurchaseModal::~PurchaseModal() = default;

void PurchaseModal::SetVisualElements() {
    _modalBody = VE::Find(m_TopElement, "modalBody", kOwner);
    _closeButton = VE::Find<engine::ui::Button>(m_TopElement, "closeButton", kOwner);
    _titleLabel = VE::Find<engine::ui::Label>(m_TopElement, "titleLabel", kOwner);
    _numberLabel = VE::Find<engine::ui::Label>(m_TopElement, "numberLabel", kOwner);
    _lockLabel = VE::Find<engine::ui::Label>(m_TopElement, "lockLabel", kOwner);
    _rubyAmountLabel = VE::Find<engine::ui::Label>(m_TopElement, "rubyAmountLabel", kOwner);
    _purchaseButtonLabel = VE::Find<engine::ui::Label>(m_TopElement, "purchaseButtonLabel", kOwner);
    _purchaseButton = VE::Find<engine::ui::Button>(m_TopElement, "purchaseButton", kOwner);
    _costLabel = VE::Find<engine::ui::Label>(m_TopElement, "costLabel", kOwner);
}

void PurchaseModal::RegisterButtonCallbacks() {
    _closeClick = VE::RegisterClick(_closeButton, [](engine::ui::ClickEvent& evt) { UIEvents::OnClickCloseAllModals(evt); });
    _purchaseClick = VE::RegisterClick(_purchaseButton, [this](engine::ui::ClickEvent& evt) { OnClickPurchase(evt); });
}

// Runs on every opening, so texts, price and button state follow the photo selected at that
// moment. With no selected photo it returns after the base Show, and the earlier contents remain.
void PurchaseModal::Show() {
    UIView::Show();
    auto& game = GameManager::Instance();
    const auto photo = game.SelectedPhoto();
    const auto album = game.CurrentAlbum();
    if (!photo) return;

    VE::SetBackgroundImage(_modalBody, photo->ImagePath);
    VE::SetText(_purchaseButtonLabel, Local::GetLocalizedUIString("UNLOCK"));
    VE::SetText(_titleLabel, Local::GetLocalizedCSVString(photo->Title));
    VE::SetText(_numberLabel, VE::Format("No. {0:D3}", {photo->No}));

    // A missing album does not stop the fill; the lock text is then built with an empty album
    // name.
    const std::string albumName = album ? Local::GetLocalizedCSVString(album->Name) : std::string();
    // The way the photo is earned picks both the hint and the tuning key for the price, so the two
    // have to be changed together.
    if (photo->CollectionMethod == CollectionMethod::Mission) {
        VE::SetText(_lockLabel, Local::GetLocalizedUIString("UNLOCK_FREE_FEVER_STREAK",
                                                            {albumName, HorseRushManager::Instance().MissionFeverCount()}));
        _unlockCost = Manager::ReadTuningAmount("UNLOCK_MISSION_PHOTO_COST");
    } else if (photo->CollectionMethod == CollectionMethod::FullCollection) {
        VE::SetText(_lockLabel, Local::GetLocalizedUIString("UNLOCK_FREE_ALL_ALBUM", {albumName}));
        _unlockCost = Manager::ReadTuningAmount("UNLOCK_FULL_COLLECTION_PHOTO_COST");
    }
    // A price that cannot be read shows as a dash and the unlock cannot be asked for.
    VE::SetText(_costLabel, _unlockCost ? Toolkit::FormatLongToString(*_unlockCost) : std::string("-"));
    // Set in both directions because the modal is reused: a price that reads correctly on a later
    // opening enables the button again. A price of 0 still counts as a value and leaves it
    // enabled.
    if (_purchaseButton) _purchaseButton->SetEnabled(_unlockCost.has_value());
    VE::SetText(_rubyAmountLabel, Toolkit::FormatLongToString(CurrencyManager::Instance().GetGoods(RUBY_GOODS_ID)));
}

void PurchaseModal::Hide() { UIView::Hide(); }

// Only the photo's ID is passed on; the price shown in the modal is not part of the request. On
// refusal the message returned by PurchasePhoto is toasted and the method ends before anything is
// switched or notified.
void PurchaseModal::OnClickPurchase(engine::ui::ClickEvent&) {
    const auto photo = GameManager::Instance().SelectedPhoto();
    if (!photo) {
        UIEvents::OnShowToast(Local::GetLocalizedUIString("PHOTO_NOT_FOUND"));
        return;
    }
    auto [ok, message] = DataManager::Instance().PurchasePhoto(photo->ID);
    if (!ok) {
        UIEvents::ShowToast.Invoke(message);
        return;
    }
    UIEvents::SwitchPictureModal();
    // Sent only after a successful purchase, so the album page is redrawn from data that already
    // includes the unlock. The payload is empty because the key alone asks for the redraw.
    ObserverManager::Instance().Notify(ALBUM_VIEW_KEY, std::any{});
}

// Both click subscriptions end here; the purchase handler captures this, so it must not outlive
// the modal.
void PurchaseModal::Dispose() {
    UIView::Dispose();
    _closeClick.End();
    _purchaseClick.End();
}

}  // namespace Parvell::UI

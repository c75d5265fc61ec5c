/*
 * Passes requests for views, modals, toasts and the loading overlay to the handlers registered in
 * the hub's callback lists. Modal raises also update IsOpenModal, and view switches update
 * IsMainView. Lists and flags are static, so all callers share one state. Toast and loading calls
 * change no flag.
 */
#include "game/core/UIEvents.h"

namespace Parvell::UI::Event {

void UIEvents::OnOpenMiniGameResultModal(std::int64_t coinAmount, std::int64_t rubyAmount,
                                         std::int32_t maxFeverStreak, std::int32_t missionSuccessPhotoID) {
    OpenMiniGameResultModal.Invoke(coinAmount, rubyAmount, maxFeverStreak, missionSuccessPhotoID);
    IsOpenModal = true;
}

void UIEvents::OnOpenGachaResultModal(const PhotoList& photos) {
    OpenGachaResultModal.Invoke(photos);
    IsOpenModal = true;
}

void UIEvents::SwitchPictureModal() {
    // Invokes the list directly instead of going through OnCloseAllModals, which would set
    // IsOpenModal to false before the picture handlers run.
    CloseAllModal.Invoke();
    OpenPictureModal.Invoke();
    IsOpenModal = true;
}

void UIEvents::OnCloseAllModals() {
    CloseAllModal.Invoke();
    IsOpenModal = false;
}

void UIEvents::OnSwitchMainView() {
    SwitchMainView.Invoke();
    IsMainView = true;
}

void UIEvents::OnSwitchAlbumView() {
    SwitchAlbumView.Invoke();
    IsMainView = false;
}

void UIEvents::OnSwitchMiniGameView() {
    SwitchMiniGameView.Invoke();
    IsMainView = false;
    // OnSwitchMainView and OnSwitchAlbumView leave this as it is; their click forms in the header
    // set it back to true.
    CanCloseModalByOutsideClick = false;
}

void UIEvents::OnShowToast(const std::string& text) { ShowToast.Invoke(text); }
void UIEvents::OnHideToast() { HideToast.Invoke(); }
void UIEvents::OnShowLoading() { ShowLoading.Invoke(); }
void UIEvents::OnHideLoading() { HideLoading.Invoke(); }

void UIEvents::SetCanCloseModalByOutsideClick(bool canClose) { CanCloseModalByOutsideClick = canClose; }

void UIEvents::ResetForTests() {
    IsOpenModal = false;
    IsMainView = true;
    CanCloseModalByOutsideClick = true;
    // These lists take no arguments and so share one type, which lets one loop hold their
    // addresses; the three that take arguments are cleared one by one below.
    for (auto* list : {&OpenShopModal, &OpenOptionModal, &OpenProfileModal, &OpenProbabilityModal,
                       &OpenMiniGameSelectModal, &OpenPictureModal, &OpenPurchaseModal, &CloseAllModal,
                       &SwitchMainView, &SwitchAlbumView, &SwitchMiniGameView, &ShowLoading, &HideLoading,
                       &HideToast, &OnClickCoinGacha, &OnClickGemGacha, &OnClickHeartGacha}) {
        list->Clear();
    }
    OpenMiniGameResultModal.Clear();
    OpenGachaResultModal.Clear();
    ShowToast.Clear();
}

}  // namespace Parvell::UI::Event

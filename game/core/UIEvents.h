#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/CallbackList.h"

namespace Parvell::InGame::Data {
class Photo;
}

namespace Parvell::UI::Event {

// Stands in for a click event where a raise operation is called directly rather than
// registered as a button's click callback.
struct AnyClickEvent {};

// The process-wide hub through which managers, screens and the mini-game ask the interface for
// views, modals, toasts and the busy overlay. Handlers run synchronously inside a raise; a flag
// changes after every handler has returned. Main thread only.
class UIEvents {
public:
    using PhotoList = std::vector<std::shared_ptr<const InGame::Data::Photo>>;

    UIEvents() = delete;

    // Flags.
    static inline bool IsOpenModal = false;
    static inline bool IsMainView = true;
    static inline bool CanCloseModalByOutsideClick = true;

    // Callback lists.
    static inline CallbackList<> OpenShopModal;
    static inline CallbackList<> OpenOptionModal;
    static inline CallbackList<> OpenProfileModal;
    static inline CallbackList<> OpenProbabilityModal;
    static inline CallbackList<> OpenMiniGameSelectModal;
    static inline CallbackList<> OpenPictureModal;
    static inline CallbackList<> OpenPurchaseModal;
    // coinAmount, rubyAmount, maxFeverStreak, missionSuccessPhotoID (-1 = none)
    static inline CallbackList<std::int64_t, std::int64_t, std::int32_t, std::int32_t> OpenMiniGameResultModal;
    static inline CallbackList<const PhotoList&> OpenGachaResultModal;
    static inline CallbackList<> CloseAllModal;
    static inline CallbackList<> SwitchMainView;
    static inline CallbackList<> SwitchAlbumView;
    static inline CallbackList<> SwitchMiniGameView;
    static inline CallbackList<const std::string&> ShowToast;
    static inline CallbackList<> ShowLoading;
    static inline CallbackList<> HideLoading;
    static inline CallbackList<> HideToast;
    static inline CallbackList<> OnClickCoinGacha;
    static inline CallbackList<> OnClickGemGacha;
    static inline CallbackList<> OnClickHeartGacha;

    // Raise operations. The ones taking an event ignore it, so they can be click callbacks.
    template <typename Evt = AnyClickEvent> static void OnClickShopButton(const Evt& = {}) { OpenModal(OpenShopModal); }
    template <typename Evt = AnyClickEvent> static void OnClickOptionButton(const Evt& = {}) { OpenModal(OpenOptionModal); }
    template <typename Evt = AnyClickEvent> static void OnClickProfileButton(const Evt& = {}) { OpenModal(OpenProfileModal); }
    // Its handler opens a web page, yet the hub counts it as an open modal.
    template <typename Evt = AnyClickEvent> static void OnClickProbabilityButton(const Evt& = {}) { OpenModal(OpenProbabilityModal); }
    template <typename Evt = AnyClickEvent> static void OnClickMiniGameSelectButton(const Evt& = {}) { OpenModal(OpenMiniGameSelectModal); }
    template <typename Evt = AnyClickEvent> static void OnClickPictureButton(const Evt& = {}) { OpenModal(OpenPictureModal); }
    template <typename Evt = AnyClickEvent> static void OnOpenPurchaseModal(const Evt& = {}) { OpenModal(OpenPurchaseModal); }

    static void OnOpenMiniGameResultModal(std::int64_t coinAmount, std::int64_t rubyAmount, std::int32_t maxFeverStreak,
                                          std::int32_t missionSuccessPhotoID);
    // The click form opens an empty result (nothing earned, no photo).
    template <typename Evt = AnyClickEvent> static void OnOpenMiniGameResultModal(const Evt& = {}) {
        OnOpenMiniGameResultModal(0, 0, 0, -1);
    }
    static void OnOpenGachaResultModal(const PhotoList& photos);
    // Closes every modal, then opens the picture modal; the modal flag stays set.
    static void SwitchPictureModal();

    static void OnCloseAllModals();
    template <typename Evt = AnyClickEvent> static void OnClickCloseAllModals(const Evt& = {}) { OnCloseAllModals(); }

    static void OnSwitchMainView();
    template <typename Evt = AnyClickEvent> static void OnClickSwitchMainView(const Evt& = {}) {
        CanCloseModalByOutsideClick = true;
        OnSwitchMainView();
    }
    static void OnSwitchAlbumView();
    template <typename Evt = AnyClickEvent> static void OnClickSwitchAlbumView(const Evt& = {}) {
        CanCloseModalByOutsideClick = true;
        OnSwitchAlbumView();
    }
    static void OnSwitchMiniGameView();
    template <typename Evt> static void OnSwitchMiniGameView(const Evt&) { OnSwitchMiniGameView(); }

    static void OnShowToast(const std::string& text);
    static void OnHideToast();
    static void OnShowLoading();
    static void OnHideLoading();

    template <typename Evt = AnyClickEvent> static void OnClickCoinGachaButton(const Evt& = {}) { OnClickCoinGacha.Invoke(); }
    template <typename Evt = AnyClickEvent> static void OnClickGemGachaButton(const Evt& = {}) { OnClickGemGacha.Invoke(); }
    template <typename Evt = AnyClickEvent> static void OnClickHeartGachaButton(const Evt& = {}) { OnClickHeartGacha.Invoke(); }

    static void SetCanCloseModalByOutsideClick(bool canClose);

    // Clears every handler and restores the start-up flags. The game never calls it; tests do,
    // since the hub lives for the whole process.
    static void ResetForTests();

private:
    static void OpenModal(const CallbackList<>& list) {
        list.Invoke();
        IsOpenModal = true;
    }
};

}  // namespace Parvell::UI::Event

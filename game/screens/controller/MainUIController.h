/*
 * Declares the controller that owns the main screen's views and modals and hands out plain
 * pointers to them. Scene references come in through Settings, Awake builds the views from them,
 * and the public operations then work on the result. Before Awake the getters return null.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/ui/UIDocument.h"
#include "framework/ui/UIView.h"
#include "game/core/UIEvents.h"
#include "game/screens/UIViewType.h"

namespace Parvell::UI {

// Forward declarations are enough for the unique_ptr members, as long as the constructor and
// destructor stay in the source file.
class MainView;
class MiniGameView;
class ModalView;
class ToastView;
class LoadingView;
class GachaResultModal;
class MiniGameResultModal;

// Builds the whole main-screen interface on its six UI documents and switches between the
// view layers and the modals, answering the hub's callback lists. One modal at a time.
class MainUIController : public engine::Component {
public:
    // What the scene sets on the component.
    struct Settings {
        // Switched on with the mini game view and off with any other view or modal; may be left
        // unset.
        engine::Ref<engine::GameObject> miniGameObject;
        engine::Ref<engine::ui::UIDocument> mainDocument;
        engine::Ref<engine::ui::UIDocument> albumDocument;
        engine::Ref<engine::ui::UIDocument> modalDocument;
        engine::Ref<engine::ui::UIDocument> toastDocument;
        engine::Ref<engine::ui::UIDocument> miniGameDocument;
        engine::Ref<engine::ui::UIDocument> loadingDocument;
    };

    explicit MainUIController(Settings settings);
    ~MainUIController() override;

    void OpenView(UIViewType viewType);
    void CloseView(UIViewType viewType);
    void OpenModal(UIModalType modalType);
    // Closes the modals but leaves the modal layer open; CloseAllModal closes both.
    void CloseAllModalView();
    void CloseAllModal();
    void CloseModal(UIModalType modalType);
    void HideMainView();
    void ShowMainView();

    // The pointers from these getters stay owned by the controller and must not be deleted or kept
    // beyond its life.
    MainView* GetMainView() const { return _mainView.get(); }
    UIView* GetAlbumView() const { return _albumView.get(); }
    MiniGameView* GetMiniGameView() const { return _miniGameView.get(); }
    ModalView* GetModalView() const { return _modalView.get(); }
    ToastView* GetToastView() const { return _toastView.get(); }
    LoadingView* GetLoadingView() const { return _loadingView.get(); }
    GachaResultModal* GetGachaResultModal() const { return _gachaResultModal.get(); }
    // The modal of a type, or nullptr when this build has none.
    UIView* GetModal(UIModalType modalType) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BuildViews();
    void BuildModals();
    void Subscribe();
    void SwitchToMainView();
    void SwitchToAlbumView();
    void SwitchToMiniGameView();
    void SwitchToModalView();
    void SetMiniGameActive(bool active);

    void OnClickMainButton();
    void OnSwitchAlbumView();
    void OnSwitchMiniGameView();
    void OnClickOptionButton();
    void OnClickShopButton();
    void OnClickPictureButton();
    void OnClickProfileButton();
    void OnClickProbabilityButton();
    void OnClickMiniGameSelectButton();
    void OnOpenMiniGameResultModal(std::int64_t coinAmount, std::int64_t rubyAmount, std::int32_t maxFeverStreak,
                                   std::int32_t missionSuccessPhotoID);
    void OnClickPurchaseButton();
    void OnOpenGachaResultModal(const Event::UIEvents::PhotoList& photos);
    void OnCloseAllModal();

    Settings _settings;
    std::unique_ptr<MainView> _mainView;
    // Held as the base type because nothing here calls a method of the album view's own.
    std::unique_ptr<UIView> _albumView;
    std::unique_ptr<ModalView> _modalView;
    std::unique_ptr<ToastView> _toastView;
    std::unique_ptr<MiniGameView> _miniGameView;
    std::unique_ptr<LoadingView> _loadingView;
    std::unique_ptr<GachaResultModal> _gachaResultModal;
    // Owns the seven modals other than the gacha result; they are reached through
    // _modalDictionary.
    std::vector<std::unique_ptr<UIView>> _otherModals;
    // Points into _otherModals, so it is valid as long as that list keeps the modal.
    MiniGameResultModal* _miniGameResultModal = nullptr;

    // Filled in Awake; the actions capture this.
    std::map<UIViewType, std::function<void()>> _viewActions;
    // Non-owning pointers to all eight modals, used for lookup and for closing them together.
    std::vector<std::pair<UIModalType, UIView*>> _modalDictionary;
    // Hub registrations, ended when the interface goes with its scene.
    std::vector<engine::Subscription> _subscriptions;
    // Set at the end of Awake and read by OnEnable.
    bool _built = false;
};

}  // namespace Parvell::UI

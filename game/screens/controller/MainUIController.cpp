/*
 * Runs the main screen by showing and hiding views that are built once, in Awake. A UIEvents
 * callback reaches a handler here, which plays a sound and then, except for the rates page,
 * changes a view or a modal. Main, album and mini game replace one another, while the modals share
 * one layer that leaves the current view as it was. Views and modals must exist before the
 * subscriptions are made, and the subscriptions must end before the views are disposed.
 */
#include "game/screens/controller/MainUIController.h"

#include "engine/core/Application.h"
#include "game/screens/components/WebPages.h"
#include "framework/ui/StyleClass.h"
#include "game/data/sound/SoundManager.h"
#include "game/minigame/HorseRushManager.h"
#include "game/screens/modal/GachaResultModal.h"
#include "game/screens/modal/MiniGameResultModal.h"
#include "game/screens/modal/MiniGameSelectModal.h"
#include "game/screens/modal/OptionModal.h"
#include "game/screens/modal/PictureModal.h"
#include "game/screens/modal/ProfileModal.h"
#include "game/screens/modal/PurchaseModal.h"
#include "game/screens/modal/ShopModal.h"
#include "game/screens/views/AlbumView.h"
#include "game/screens/views/LoadingView.h"
#include "game/screens/views/MainView.h"
#include "game/screens/views/MiniGameView.h"
#include "game/screens/views/ModalView.h"
#include "game/screens/views/ToastView.h"

namespace Parvell::UI {

using Event::UIEvents;
using Manager::SoundManager;
using Sound::BGMType;
using Sound::SFXTpye;

namespace {

// An unset document gives an empty reference, so the null document itself is never dereferenced.
engine::ui::ElementRef<engine::ui::Element> RootOf(const engine::Ref<engine::ui::UIDocument>& document) {
    return document ? document->RootElement() : engine::ui::ElementRef<engine::ui::Element>();
}

void PlaySfx(SFXTpye type) { SoundManager::Instance().PlaySFX(type); }

}  // namespace

MainUIController::MainUIController(Settings settings) : _settings(std::move(settings)) {}

// Defined here, like the constructor, because destroying the unique_ptr members needs the complete
// view types, and the header only forward-declares them.
MainUIController::~MainUIController() = default;

void MainUIController::Awake() {
    BuildViews();
    BuildModals();
    _viewActions = {{UIViewType::Main, [this] { SwitchToMainView(); }},
                    {UIViewType::Album, [this] { SwitchToAlbumView(); }},
                    {UIViewType::Modal, [this] { SwitchToModalView(); }},
                    {UIViewType::MiniGame, [this] { SwitchToMiniGameView(); }}};
    // Comes after the views, modals and switch actions are in place, since a callback may arrive
    // as soon as its handler is registered.
    Subscribe();
    // OnEnable checks this flag, so an enable that comes before the build is finished opens
    // nothing.
    _built = true;
}

void MainUIController::BuildViews() {
    // The main view is the only one that is also handed a reference to this component.
    _mainView = UIView::Create<MainView>(RootOf(_settings.mainDocument), Self<engine::Component>());
    _albumView = UIView::Create<AlbumView>(RootOf(_settings.albumDocument));
    _miniGameView = UIView::Create<MiniGameView>(RootOf(_settings.miniGameDocument));
    _modalView = UIView::Create<ModalView>(RootOf(_settings.modalDocument));
    _toastView = UIView::Create<ToastView>(RootOf(_settings.toastDocument));
    _loadingView = UIView::Create<LoadingView>(RootOf(_settings.loadingDocument));
}

void MainUIController::BuildModals() {
    // The modals are looked up by name inside the modal document, the same one whose root backs
    // _modalView. That is why showing a modal takes two steps: the modal itself and the layer
    // around it.
    auto root = RootOf(_settings.modalDocument);
    // A missing modal element fails here, naming the top element.
    auto optionModal = UIView::Create<OptionModal>(root->Q("optionModal"));
    auto shopModal = UIView::Create<ShopModal>(root->Q("shopModal"));
    auto pictureModal = UIView::Create<PictureModal>(root->Q("pictureModal"));
    auto profileModal = UIView::Create<ProfileModal>(root->Q("profileModal"));
    auto miniGameSelectModal = UIView::Create<MiniGameSelectModal>(root->Q("miniGameSelectModal"));
    auto miniGameResultModal = UIView::Create<MiniGameResultModal>(root->Q("miniGameResultModal"));
    auto purchaseModal = UIView::Create<PurchaseModal>(root->Q("purchaseModal"));
    // Goes straight into its own member, which owns it, so it is not among the modals moved into
    // _otherModals below.
    _gachaResultModal = UIView::Create<GachaResultModal>(root->Q("gachaResultModal"));
    // The typed pointer is kept for the later SetReward call; ownership goes to _otherModals.
    _miniGameResultModal = miniGameResultModal.get();
    _modalDictionary.clear();
    // The raw pointers are taken before the unique_ptrs are moved. Moving a unique_ptr leaves its
    // object in place, so these entries stay valid; calling get() after the move would store null.
    // A new modal needs both an entry here and an owner.
    _modalDictionary.emplace_back(UIModalType::Option, optionModal.get());
    _modalDictionary.emplace_back(UIModalType::Shop, shopModal.get());
    _modalDictionary.emplace_back(UIModalType::Picture, pictureModal.get());
    _modalDictionary.emplace_back(UIModalType::Profile, profileModal.get());
    _modalDictionary.emplace_back(UIModalType::MiniGameSelect, miniGameSelectModal.get());
    _modalDictionary.emplace_back(UIModalType::MiniGameResult, miniGameResultModal.get());
    _modalDictionary.emplace_back(UIModalType::Purchase, purchaseModal.get());
    _modalDictionary.emplace_back(UIModalType::GachaResult, _gachaResultModal.get());
    _otherModals.push_back(std::move(optionModal));
    _otherModals.push_back(std::move(shopModal));
    _otherModals.push_back(std::move(pictureModal));
    _otherModals.push_back(std::move(profileModal));
    _otherModals.push_back(std::move(miniGameSelectModal));
    _otherModals.push_back(std::move(miniGameResultModal));
    _otherModals.push_back(std::move(purchaseModal));
}

UIView* MainUIController::GetModal(UIModalType modalType) const {
    // A linear scan over eight entries; the first match wins.
    for (const auto& [type, modal] : _modalDictionary)
        if (type == modalType) return modal;
    return nullptr;
}

void MainUIController::Subscribe() {
    // The list is taken by reference, so the handler is added to the hub's own list, and as auto
    // because the handlers differ in their parameters. Keeping the returned subscriptions together
    // lets OnDestroy end them with one clear.
    auto add = [this](auto& list, auto handler) { _subscriptions.push_back(list.Add(std::move(handler))); };
    add(UIEvents::SwitchMainView, [this] { OnClickMainButton(); });
    add(UIEvents::SwitchAlbumView, [this] { OnSwitchAlbumView(); });
    add(UIEvents::SwitchMiniGameView, [this] { OnSwitchMiniGameView(); });
    add(UIEvents::OpenOptionModal, [this] { OnClickOptionButton(); });
    add(UIEvents::OpenShopModal, [this] { OnClickShopButton(); });
    add(UIEvents::OpenPictureModal, [this] { OnClickPictureButton(); });
    add(UIEvents::OpenProfileModal, [this] { OnClickProfileButton(); });
    add(UIEvents::OpenProbabilityModal, [this] { OnClickProbabilityButton(); });
    add(UIEvents::OpenMiniGameSelectModal, [this] { OnClickMiniGameSelectButton(); });
    add(UIEvents::CloseAllModal, [this] { OnCloseAllModal(); });
    add(UIEvents::OpenMiniGameResultModal, [this](std::int64_t coin, std::int64_t ruby, std::int32_t fever, std::int32_t photo) {
        OnOpenMiniGameResultModal(coin, ruby, fever, photo);
    });
    add(UIEvents::OpenPurchaseModal, [this] { OnClickPurchaseButton(); });
    add(UIEvents::OpenGachaResultModal, [this](const UIEvents::PhotoList& photos) { OnOpenGachaResultModal(photos); });
}

void MainUIController::OnEnable() {
    // Each enable after the build returns to the main view, whichever view was showing before.
    if (_built) OpenView(UIViewType::Main);
}

void MainUIController::Start() {
    // The toast view is shown once and left alone by the switch actions, so it stays available
    // over view changes.
    if (_toastView) _toastView->Show();
}

void MainUIController::OnDestroy() {
    // The interface goes with its scene: every registration that calls into it goes first.
    _subscriptions.clear();
    // Dispose does not free the views; the unique_ptrs do that when the controller is destroyed.
    for (UIView* view : std::initializer_list<UIView*>{_mainView.get(), _albumView.get(), _miniGameView.get(),
                                                       _modalView.get(), _toastView.get(), _loadingView.get()})
        if (view) view->Dispose();
    // The dictionary is walked instead of _otherModals because it also holds the gacha result
    // modal.
    for (auto& [type, modal] : _modalDictionary)
        if (modal) modal->Dispose();
}

// --- public operations ------------------------------------------------------------------------

void MainUIController::OpenView(UIViewType viewType) {
    // A type without an action is ignored, and so is a call made before Awake has filled the map.
    if (auto it = _viewActions.find(viewType); it != _viewActions.end()) it->second();
}

void MainUIController::CloseView(UIViewType viewType) {
    switch (viewType) {
        // Closing one of the full views means switching to another, so one stays visible: main
        // gives way to album, album and mini game give way to main.
        case UIViewType::Main: SwitchToAlbumView(); break;
        case UIViewType::Album:
        case UIViewType::MiniGame: SwitchToMainView(); break;
        case UIViewType::Modal:
            if (_modalView) {
                // Only the layer is closed here. The modal inside it keeps its state, which is why
                // CloseAllModal and CloseModal also deal with the modals.
                _modalView->Root()->AddClass(StyleClass::ModalCloseState);
                _modalView->Hide();
            }
            break;
    }
}

void MainUIController::OpenModal(UIModalType modalType) {
    // Closing everything first keeps a single modal open. If Profile is showing and Shop is asked
    // for, all eight are hidden, then Shop is shown and the layer is opened again.
    CloseAllModalView();
    if (UIView* modal = GetModal(modalType)) {
        // Show and the removal of the close class belong together, as do Hide and its addition;
        // doing only one would leave the modal's style and its visibility out of step.
        modal->Show();
        modal->Root()->RemoveClass(StyleClass::ModalCloseState);
    }
    OpenView(UIViewType::Modal);
}

void MainUIController::CloseAllModalView() {
    // Covers modals that are already closed as well, so each modal's Hide runs even if it was not
    // showing.
    for (auto& [type, modal] : _modalDictionary) {
        modal->Root()->AddClass(StyleClass::ModalCloseState);
        modal->Hide();
    }
}

void MainUIController::CloseAllModal() {
    CloseAllModalView();
    CloseView(UIViewType::Modal);
}

void MainUIController::CloseModal(UIModalType modalType) {
    // The whole layer goes, then the named modal. The other modals are not touched, which fits the
    // rule that one is open at a time.
    CloseView(UIViewType::Modal);
    if (UIView* modal = GetModal(modalType)) {
        modal->Root()->AddClass(StyleClass::ModalCloseState);
        modal->Hide();
    }
}

void MainUIController::HideMainView() {
    // Affects the main view alone: no other view takes its place and the mini game object keeps
    // its state.
    if (_mainView) _mainView->Hide();
}

void MainUIController::ShowMainView() {
    if (_mainView) _mainView->Show();
}

// --- switch actions ---------------------------------------------------------------------------

void MainUIController::SwitchToMainView() {
    if (_albumView) _albumView->Hide();
    if (_miniGameView) _miniGameView->Hide();
    if (_mainView) _mainView->Show();
    // The mini game object lives outside the UI documents, so hiding the mini game view does not
    // stop it; it has to be switched off separately.
    SetMiniGameActive(false);
}

void MainUIController::SwitchToAlbumView() {
    if (_mainView) _mainView->Hide();
    if (_miniGameView) _miniGameView->Hide();
    if (_albumView) _albumView->Show();
    SetMiniGameActive(false);
}

void MainUIController::SwitchToMiniGameView() {
    if (_mainView) _mainView->Hide();
    if (_albumView) _albumView->Hide();
    if (_miniGameView) _miniGameView->Show();
    SetMiniGameActive(true);
}

void MainUIController::SwitchToModalView() {
    if (_modalView) {
        // The views underneath are not hidden, so the previous one is still there when the layer
        // closes.
        _modalView->Root()->RemoveClass(StyleClass::ModalCloseState);
        _modalView->Show();
    }
    // An open modal switches the mini game object off. In this class only SwitchToMiniGameView
    // turns it on again; closing the layer does not.
    SetMiniGameActive(false);
}

void MainUIController::SetMiniGameActive(bool active) {
    if (_settings.miniGameObject) _settings.miniGameObject->SetActive(active);
}

// --- hub handlers -----------------------------------------------------------------------------

void MainUIController::OnClickMainButton() {
    PlaySfx(SFXTpye::ClickButtonShort);
    OpenView(UIViewType::Main);
}

void MainUIController::OnSwitchAlbumView() {
    PlaySfx(SFXTpye::OpenAlbum);
    OpenView(UIViewType::Album);
}

void MainUIController::OnSwitchMiniGameView() {
    PlaySfx(SFXTpye::ClickButtonLong);
    SoundManager::Instance().PlayBGM(BGMType::MiniGame);
    // The game is started before OpenView activates the mini game object.
    HorseRushManager::Instance().GameStart(false, false);
    OpenView(UIViewType::MiniGame);
}

void MainUIController::OnClickOptionButton() {
    PlaySfx(SFXTpye::ClickButtonShort);
    OpenModal(UIModalType::Option);
}

void MainUIController::OnClickShopButton() {
    PlaySfx(SFXTpye::ClickButtonShort);
    OpenModal(UIModalType::Shop);
}

void MainUIController::OnClickPictureButton() {
    PlaySfx(SFXTpye::SelectAlbum);
    OpenModal(UIModalType::Picture);
}

void MainUIController::OnClickProfileButton() {
    PlaySfx(SFXTpye::ClickButtonShort);
    OpenModal(UIModalType::Profile);
}

void MainUIController::OnClickProbabilityButton() {
    PlaySfx(SFXTpye::ClickButtonShort);
    // Opens a web page rather than a modal, so views and open modals stay as they are.
    WebPages::OpenGachaRatePage();
}

void MainUIController::OnClickMiniGameSelectButton() {
    PlaySfx(SFXTpye::ClickButtonShort);
    OpenModal(UIModalType::MiniGameSelect);
}

void MainUIController::OnOpenMiniGameResultModal(std::int64_t coinAmount, std::int64_t rubyAmount,
                                                 std::int32_t maxFeverStreak, std::int32_t missionSuccessPhotoID) {
    PlaySfx(SFXTpye::ClickButtonShort);
    // Undoes the music change made by OnSwitchMiniGameView.
    SoundManager::Instance().PlayBGM(BGMType::Lobby);
    OpenModal(UIModalType::MiniGameResult);
    // The reward is filled in after the modal is shown; opening the modal has already switched the
    // mini game object off.
    if (_miniGameResultModal) _miniGameResultModal->SetReward(coinAmount, rubyAmount, maxFeverStreak, missionSuccessPhotoID);
}

void MainUIController::OnClickPurchaseButton() {
    PlaySfx(SFXTpye::ClickButtonShort);
    OpenModal(UIModalType::Purchase);
}

void MainUIController::OnOpenGachaResultModal(const UIEvents::PhotoList& photos) {
    PlaySfx(SFXTpye::ClickButtonShort);
    // The cards must be filled before the modal opens, because its Show starts revealing them.
    // OpenModal first hides all modals, this one included, so the cards get their hide event
    // before the reveal.
    if (_gachaResultModal) _gachaResultModal->SetGachaResult(photos);
    OpenModal(UIModalType::GachaResult);
}

void MainUIController::OnCloseAllModal() {
    PlaySfx(SFXTpye::ClickButtonShort);
    // The same two steps as CloseAllModal, with the click sound added for the button.
    CloseAllModalView();
    CloseView(UIViewType::Modal);
}

}  // namespace Parvell::UI

/*
 * Prepares a mini-game run: two tabs pick the kind of run, a row of cards picks the album, and the
 * start button launches it. The chosen kind and album live in GameManager, not here; a tab click
 * writes the kind there and then calls SetModal, which redraws from that state. Photos are sorted
 * once into one list per tab, and the cards are filled from the list of the current tab. Starting
 * is allowed only when the chosen album has a card on that tab and the card is not disabled.
 */
#include "game/screens/modal/MiniGameSelectModal.h"

#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/screens/components/ViewElements.h"

namespace Parvell::UI {

using Event::UIEvents;
using Lumaro::Enum::CollectionMethod;
using Manager::DataManager;
using Manager::GameManager;
using Util::Local;
namespace VE = ViewElements;

namespace {
constexpr const char* kOwner = "MiniGameSelectModal";

// Sets both classes on each call, with opposite values, so a tab never carries the enabled and
// disabled looks together. An element that was not found is skipped.
void SetTab(const engine::ui::ElementRef<engine::ui::Button>& tab, bool enabled) {
    if (!tab) return;
    tab->EnableClass(MiniGameSelectModal::TAB_ENABLE_CLASS, enabled);
    tab->EnableClass(MiniGameSelectModal::TAB_DISABLE_CLASS, !enabled);
}
}  // namespace

MiniGameSelectModal::~MiniGameSelectModal() = default;

void MiniGameSelectModal::SetVisualElements() {
    _closeButton = VE::Find<engine::ui::Button>(m_TopElement, "closeButton", kOwner);
    _gameStartButton = VE::Find<engine::ui::Button>(m_TopElement, "gameStartButton", kOwner);
    _generalButton = VE::Find<engine::ui::Button>(m_TopElement, "generalButton", kOwner);
    _sexyButton = VE::Find<engine::ui::Button>(m_TopElement, "sexyButton", kOwner);
    _title = VE::Find<engine::ui::Label>(m_TopElement, "title", kOwner);
    // Each card gets a callback that redraws the whole modal, so picking one album also refreshes
    // the marking of the other cards. It captures this, so the cards must not call it after the
    // modal is gone.
    for (auto& button : m_TopElement->QueryAll<engine::ui::Button>("cardButton"))
        _miniGameButtons.push_back(std::make_unique<MinigamePhotoButton>(button, [this] { SetModal(); }));
    BuildPhotoLists();

    // The caption goes through FitLabel rather than SetText, so that a long translation shrinks
    // instead of overflowing the button.
    if (_gameStartButton) {
        _gameStartFit = std::make_unique<FitLabel>(engine::ui::ElementRef<engine::ui::Label>(_gameStartButton), false,
                                                   START_MIN_FONT_SIZE);
        _gameStartFit->SetText(Local::GetLocalizedUIString("START_GAME"));
    }
    VE::SetText(_generalButton, Local::GetLocalizedUIString("NORMAL"));
    VE::SetText(_sexyButton, Local::GetLocalizedUIString("SEXY"));
    VE::SetText(_title, Local::GetLocalizedUIString("MINI_GAME"));
}

void MiniGameSelectModal::BuildPhotoLists() {
    // One filled list is enough to count as built, which keeps repeated calls from adding the
    // photos twice. While both are empty, the next call scans again.
    if (!_generalPhotos.empty() || !_sexyPhotos.empty()) return;
    auto& data = DataManager::Instance();
    for (const auto& album : data.GetAllAlbumData()) {
        const auto* photos = data.GetAllPhotoDatas().Find(album->ID);
        // An album without photo records adds nothing to either list.
        if (!photos) continue;
        for (const auto& [id, photo] : *photos) {
            // Photos with any other collection method go into neither list and so never get a
            // card.
            if (photo->CollectionMethod == CollectionMethod::Default) _generalPhotos.push_back(photo);
            else if (photo->CollectionMethod == CollectionMethod::Mission) _sexyPhotos.push_back(photo);
        }
    }
}

// Runs usefully only after SetVisualElements, which finds the buttons and creates the cards
// registered here.
void MiniGameSelectModal::RegisterButtonCallbacks() {
    _closeClick = VE::RegisterClick(_closeButton, [](engine::ui::ClickEvent& evt) { UIEvents::OnClickCloseAllModals(evt); });
    _gameStartClick = VE::RegisterClick(_gameStartButton, [this](engine::ui::ClickEvent& evt) { OnClickGameStartButton(evt); });
    _generalClick = VE::RegisterClick(_generalButton, [this](engine::ui::ClickEvent& evt) { OnClickGeneralButton(evt); });
    _sexyClick = VE::RegisterClick(_sexyButton, [this](engine::ui::ClickEvent& evt) { OnClickSexyButton(evt); });
    for (auto& card : _miniGameButtons) card->RegisterCallback();
}

void MiniGameSelectModal::Show() {
    UIView::Show();
    SetModal();
}

// The single redraw path, used by Show, both tab clicks and the card callback. It reads the
// current state from GameManager each time, so callers change that state first.
void MiniGameSelectModal::SetModal() {
    auto& game = GameManager::Instance();
    const bool general = game.CurrentMinigameType() == GameManager::MinigameType::General;
    SetTab(_generalButton, general);
    SetTab(_sexyButton, !general);
    SetPhotoButtons();
    if (!game.IsGameStartTutorialPlayed()) {
        // The new pointer's routine replaces the earlier pointer's: one pointer runs at a time.
        _gameStartTutorial = std::make_unique<TutorialAniLoop>(VE::Find(m_TopElement, "gameStartTutorial", kOwner), false);
    }
}

void MiniGameSelectModal::SetPhotoButtons() {
    // The modal may have been built before the data records were in.
    BuildPhotoLists();
    auto& game = GameManager::Instance();
    const auto album = game.SelectedMinigameAlbum();
    const auto& list = game.CurrentMinigameType() == GameManager::MinigameType::Sexy ? _sexyPhotos : _generalPhotos;
    for (std::size_t i = 0; i < _miniGameButtons.size(); ++i) {
        // Places beyond the list are cleared, so no card from a longer tab stays behind: with 6
        // places and 4 photos, places 4 and 5 are emptied.
        if (i >= list.size()) {
            _miniGameButtons[i]->Clear();
            continue;
        }
        // Without a selected album no card is marked as chosen.
        _miniGameButtons[i]->SetPhoto(list[i], album && list[i]->AlbumID == album->ID);
    }
}

void MiniGameSelectModal::OnClickGeneralButton(engine::ui::ClickEvent&) {
    GameManager::Instance().SetMinigameType(GameManager::MinigameType::General);
    SetModal();
}

void MiniGameSelectModal::OnClickSexyButton(engine::ui::ClickEvent&) {
    GameManager::Instance().SetMinigameType(GameManager::MinigameType::Sexy);
    SetModal();
}

void MiniGameSelectModal::OnClickGameStartButton(engine::ui::ClickEvent&) {
    auto& game = GameManager::Instance();
    const auto album = game.SelectedMinigameAlbum();
    const MinigamePhotoButton* card = nullptr;
    if (album) {
        for (const auto& c : _miniGameButtons) {
            // Only cards of the current tab hold photos here, so an album chosen earlier but
            // absent from this tab finds no card and the start is refused. Cleared cards are
            // passed over by the null test.
            if (c->Photo() && c->Photo()->AlbumID == album->ID) {
                card = c.get();
                break;
            }
        }
    }
    // No card for the chosen album counts as a card that cannot start.
    if (!card || card->IsDisabled()) {
        UIEvents::OnShowToast(Local::GetLocalizedUIString("CANNOT_START_GAME"));
        return;
    }
    // Reached only by an accepted start, so a refused click leaves the pointer on the button.
    if (!game.IsGameStartTutorialPlayed()) {
        game.PlayGameStartTutorial();
        if (_gameStartTutorial) _gameStartTutorial->Hide();
    }
    // The modals are closed before the view changes, so the mini-game view does not open beneath
    // them.
    UIEvents::OnCloseAllModals();
    UIEvents::OnSwitchMiniGameView();
}

void MiniGameSelectModal::Dispose() {
    UIView::Dispose();
    _closeClick.End();
    _gameStartClick.End();
    _generalClick.End();
    _sexyClick.End();
    for (auto& card : _miniGameButtons) card->UnregisterCallback();
}

}  // namespace Parvell::UI

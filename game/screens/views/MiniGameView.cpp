/*
 * Runs the mini-game screen: a header, and a tutorial modal that Show opens until GameManager
 * reports it as played, which the close button sets.
 */
#include "game/screens/views/MiniGameView.h"

#include "game/data/GameManager.h"

namespace Parvell::UI {

using Manager::GameManager;

void MiniGameView::SetVisualElements() {
    _minigameTutorialModal = UIView::Create<MiniGameTutorialModal>(m_TopElement->Q("minigameTutorialModal"));
    _closeButton = m_TopElement->Q<engine::ui::Button>("closeButton");
}

void MiniGameView::RegisterButtonCallbacks() {
    if (_closeButton) _closeClick = _closeButton->OnClicked([this] { OnCloseButtonClicked(); });
}

void MiniGameView::Construct() {
    _header = UIView::Create<Header>(m_TopElement->Q("header"));
    _header->Show();
}

// The played state is read on each Show. The modal is used unchecked, so SetVisualElements must
// have run.
void MiniGameView::Show() {
    UIView::Show();
    if (GameManager::Instance().IsMinigameTutorialModalPlayed()) _minigameTutorialModal->Hide();
    else _minigameTutorialModal->Show();
}

// Hides the modal directly, since the played state is otherwise only read at the next Show.
void MiniGameView::OnCloseButtonClicked() {
    GameManager::Instance().PlayMinigameTutorialModal();
    _minigameTutorialModal->Hide();
}

void MiniGameView::Dispose() {
    UIView::Dispose();
    if (_header) _header->Dispose();
    if (_minigameTutorialModal) _minigameTutorialModal->Dispose();
    _closeClick.End();
}

}  // namespace Parvell::UI

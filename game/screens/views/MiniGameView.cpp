#include "game/screens/views/MiniGameView.h"

#include "game/data/GameManager.h"

namespace Parvell::UI {

using Manager::GameManager;

void MiniGameView::SetVisualElements() {
    _minigameTutorialModal = m_TopElement->Q("minigameTutorialModal");
    ShowTutorialPanel(false);
    _closeButton = m_TopElement->Q<engine::ui::Button>("closeButton");
}

void MiniGameView::RegisterButtonCallbacks() {
    if (_closeButton) _closeId = _closeButton->OnClicked([this] { OnCloseButtonClicked(); });
}

void MiniGameView::Construct() {
    _header = UIView::Create<Header>(m_TopElement->Q("header"));
    _header->Show();
}

void MiniGameView::ShowTutorialPanel(bool show) {
    if (_minigameTutorialModal) _minigameTutorialModal->Style().SetDisplay(show ? engine::ui::Display::Flex : engine::ui::Display::None);
}

void MiniGameView::Show() {
    UIView::Show();
    ShowTutorialPanel(!GameManager::Instance().IsMinigameTutorialModalPlayed());
}

void MiniGameView::OnCloseButtonClicked() {
    GameManager::Instance().PlayMinigameTutorialModal();
    ShowTutorialPanel(false);
}

void MiniGameView::Dispose() {
    UIView::Dispose();
    if (_header) _header->Dispose();
    if (_closeButton && _closeId) _closeButton->RemoveClicked(_closeId);
    _closeId = 0;
}

}  // namespace Parvell::UI

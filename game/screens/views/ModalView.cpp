#include "game/screens/views/ModalView.h"

#include "game/core/UIEvents.h"

namespace Parvell::UI {

using Event::UIEvents;

void ModalView::SetVisualElements() { _modalBackgroundButton = m_TopElement->Q<engine::ui::Button>("modalBackgroundButton"); }

void ModalView::RegisterButtonCallbacks() {
    if (_modalBackgroundButton) _click = _modalBackgroundButton->OnClicked([this] { OnBackgroundClicked(); });
}

void ModalView::OnBackgroundClicked() {
    // After a mini-game the hub keeps the backdrop inert until the album view is used.
    if (UIEvents::CanCloseModalByOutsideClick) UIEvents::OnClickCloseAllModals();
}

void ModalView::Dispose() {
    UIView::Dispose();
    _click.End();
}

}  // namespace Parvell::UI

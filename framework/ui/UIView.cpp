#include "framework/ui/UIView.h"

namespace Parvell::UI {

using engine::ui::Display;

UIView::UIView(engine::ui::ElementRef<engine::ui::Element> topElement) {
    m_HideOnAwake = true;
    if (!topElement) throw ArgumentNullException("topElement");
    m_TopElement = std::move(topElement);
}

void UIView::Initialize() {
    if (m_HideOnAwake) Hide();
    SetVisualElements();
    RegisterButtonCallbacks();
}

void UIView::Show() {
    if (m_TopElement) m_TopElement->Style().SetDisplay(Display::Flex);
}

void UIView::Hide() {
    if (m_TopElement) m_TopElement->Style().SetDisplay(Display::None);
}

bool UIView::IsHidden() const {
    if (!m_TopElement) return false;
    const auto display = m_TopElement->Style().Display();
    return display && *display == Display::None;
}

bool UIView::IsElementActive(const engine::ui::Element* element) {
    // An element that has not had its first style pass is not on screen yet.
    if (!element || !element->IsAttached() || !element->IsStyled()) return false;
    // Only display counts: visibility, opacity and size do not.
    for (const engine::ui::Element* e = element; e; e = e->Parent())
        if (e->Resolved().Display() == Display::None) return false;
    return true;
}

}  // namespace Parvell::UI

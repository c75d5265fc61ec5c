/*
 * Turns vertical pointer drags into a clamped scroll offset over an inner content element. A press
 * records where the pointer and the offset were, moves compute the new offset from that record,
 * and the release ends the drag. The limits come from the laid-out heights, so they are only as
 * current as the last layout.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Panel.h"

namespace engine::ui {

ScrollView::ScrollView(std::string name) : Element(std::move(name)) {
    auto content = std::make_unique<Element>("scroll-content");
    content->AddClass("scroll-content");
    // The content keeps its natural height; the view clips it.
    content->Style().Set(PropertyId::FlexShrink, 0.0f);
    // Keep the plain pointer before the move empties the unique_ptr.
    content_ = content.get();
    AddDirect(std::move(content));
    Style().Set(PropertyId::Overflow, static_cast<int>(Overflow::Hidden));
}

// Content 500 high in a 300 high view gives 200; content shorter than the view gives 0, so it
// cannot scroll.
float ScrollView::MaxScrollOffset() const {
    const float viewH = ContentRect().h;
    return std::max(0.0f, content_->Layout().h - viewH);
}

void ScrollView::SetScrollOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, MaxScrollOffset());
}

void ScrollView::OnEvent(EventBase& event) {
    auto* p = dynamic_cast<PointerEventBase*>(&event);
    if (!p) return;
    Panel* panel = GetPanel();
    switch (event.type) {
        case EventType::PointerDown:
            dragging_ = true;
            dragged_ = false;
            pointerId_ = p->pointerId;
            startY_ = p->position.y;
            startOffset_ = offset_;
            if (panel) panel->CapturePointer(*this, p->pointerId);
            break;
        case EventType::PointerMove:
            if (!dragging_ || p->pointerId != pointerId_) break;
            if (std::fabs(p->position.y - startY_) > kDragThreshold && !dragged_) {
                dragged_ = true;
                if (panel) panel->CancelClick(p->pointerId);
            }
            // Measured from the press, not the last move: a start offset of 10 and a pointer 30
            // higher give 40.
            if (dragged_) SetScrollOffset(startOffset_ - (p->position.y - startY_));
            break;
        case EventType::PointerUp:
            if (p->pointerId != pointerId_) break;
            dragging_ = false;
            if (panel) panel->ReleasePointer(p->pointerId);
            break;
        default: break;
    }
}

}  // namespace engine::ui

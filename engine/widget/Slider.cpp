/*
 * Keeps a clamped value and moves the horizontal anchors of the fill and handle to it, leaving
 * their vertical ones alone.
 */
#include "engine/widget/Slider.h"

#include <algorithm>

#include "engine/widget/RectTransform.h"

namespace engine::widget {

void Slider::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    const bool changed = v != value_;
    value_ = v;
    Apply();
    // Runs after Apply, so the listener finds the fill and handle already moved.
    if (changed && onChanged_) onChanged_(value_);
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
    fill_ = fill;
    Apply();
}

void Slider::SetHandleRect(Ref<RectTransform> handle) {
    handle_ = handle;
    Apply();
}

void Slider::Apply() {
    if (fill_) {
        fill_->SetAnchors({0, fill_->AnchorMin().y}, {value_, fill_->AnchorMax().y});
    }
    if (handle_) {
        handle_->SetAnchors({value_, handle_->AnchorMin().y}, {value_, handle_->AnchorMax().y});
    }
}

}  // namespace engine::widget

#pragma once
#include <functional>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace engine::widget {

class RectTransform;

// A 0..1 value shown by a fill (its right anchor at the value) and a handle (both its
// horizontal anchors at the value), left to right.
class Slider : public Component {
public:
    float Value() const { return value_; }
    // Held within [0, 1]; moves the fill and handle and tells the listener of a change.
    void SetValue(float v);
    void SetFillRect(Ref<RectTransform> fill);
    void SetHandleRect(Ref<RectTransform> handle);
    void OnValueChanged(std::function<void(float)> listener) { onChanged_ = std::move(listener); }

private:
    void Apply();
    float value_ = 0;
    Ref<RectTransform> fill_, handle_;
    std::function<void(float)> onChanged_;
};

}  // namespace engine::widget

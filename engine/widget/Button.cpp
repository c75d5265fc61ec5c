#include "engine/widget/Button.h"

namespace engine::widget {

void Button::Click() {
    if (!interactable_) return;
    // A listener may add or end listeners (or destroy the button's object at the end of the frame).
    listeners_.Invoke();
}

}  // namespace engine::widget

#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnEvent(EventBase& event) {
    if (event.type != EventType::Click || !EnabledInHierarchy()) return;
    clicked_.Invoke();   // a listener may destroy this button: the call then ends there
}

}  // namespace engine::ui

#include "engine/widget/Button.h"

#include <algorithm>

namespace engine::widget {

int Button::AddListener(std::function<void()> listener) {
    listeners_.emplace_back(next_, std::move(listener));
    return next_++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void Button::RemoveAllListeners() { listeners_.clear(); }

void Button::Click() {
    if (!interactable_) return;
    // A listener may change the list (or destroy the button's object at the end of the frame).
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners)
        if (fn) fn();
}

}  // namespace engine::widget

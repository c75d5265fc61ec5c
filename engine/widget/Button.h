#pragma once
#include <functional>

#include "engine/base/CallbackList.h"
#include "engine/base/Subscription.h"
#include "engine/core/Component.h"

namespace engine::widget {

// Calls its listeners when clicked (pressed and released over it) while interactable.
class Button : public Component {
public:
    // Calls `listener` on every click until the subscription ends (or the button goes).
    Subscription AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Runs the listeners in the order they were added (what a click does).
    void Click();

private:
    CallbackList<> listeners_;
    bool interactable_ = true;
};

}  // namespace engine::widget

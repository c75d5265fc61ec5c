#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine::widget {

// Calls its listeners when clicked (pressed and released over it) while interactable.
class Button : public Component {
public:
    // Returns an id for RemoveListener.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    // Runs the listeners in the order they were added (what a click does).
    void Click();

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int next_ = 1;
    bool interactable_ = true;
};

}  // namespace engine::widget

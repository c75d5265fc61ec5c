#pragma once
#include <functional>

#include "engine/ui/Label.h"

namespace engine::ui {

// A label that reports clicks. A disabled button (or one inside a disabled element) gets none.
class Button : public Label {
public:
    explicit Button(std::string name = {}, std::string text = {}) : Label(std::move(name), std::move(text)) {}
    std::string_view TypeName() const override { return "Button"; }

    // Adds a click listener; returns its id for RemoveClicked.
    CallbackId OnClicked(std::function<void()> fn);
    void RemoveClicked(CallbackId id);

protected:
    void OnEvent(EventBase& event) override;

private:
    std::vector<std::pair<CallbackId, std::function<void()>>> clicked_;
};

}  // namespace engine::ui

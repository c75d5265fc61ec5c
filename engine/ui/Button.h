#pragma once
#include <functional>

#include "engine/base/CallbackList.h"
#include "engine/base/Subscription.h"
#include "engine/ui/Label.h"

namespace engine::ui {

// A label that reports clicks. A disabled button (or one inside a disabled element) gets none.
class Button : public Label {
public:
    explicit Button(std::string name = {}, std::string text = {}) : Label(std::move(name), std::move(text)) {}
    std::string_view TypeName() const override { return "Button"; }

    // Calls `fn` on every click, after the listeners added before it, until the subscription
    // ends (or the button goes).
    engine::Subscription OnClicked(std::function<void()> fn) { return clicked_.Add(std::move(fn)); }

protected:
    void OnEvent(EventBase& event) override;

private:
    engine::CallbackList<> clicked_;
};

}  // namespace engine::ui

#include "engine/ui/Button.h"

#include <algorithm>

namespace engine::ui {
namespace {
CallbackId NextClickId() {
    // Kept apart from event callback ids by the high bit.
    static CallbackId next = CallbackId{1} << 62;
    return ++next;
}
}  // namespace

CallbackId Button::OnClicked(std::function<void()> fn) {
    const CallbackId id = NextClickId();
    clicked_.emplace_back(id, std::move(fn));
    return id;
}

void Button::RemoveClicked(CallbackId id) {
    std::erase_if(clicked_, [id](const auto& p) { return p.first == id; });
}

void Button::OnEvent(EventBase& event) {
    if (event.type != EventType::Click || !EnabledInHierarchy()) return;
    const auto self = Self();  // a handler may destroy this button
    std::vector<CallbackId> ids;
    for (const auto& [id, fn] : clicked_) ids.push_back(id);
    for (CallbackId id : ids) {
        auto it = std::find_if(clicked_.begin(), clicked_.end(), [id](const auto& p) { return p.first == id; });
        if (it == clicked_.end()) continue;
        auto fn = it->second;
        fn();
        if (!self) return;
    }
}

}  // namespace engine::ui

/*
 * Runs an element's delayed and repeating actions as time is handed to Tick. Execute stores a
 * shared state and returns a handle to it, so later calls on the handle change what the next Tick
 * sees. Calls on an empty handle do nothing.
 */
#include "engine/ui/Scheduler.h"

#include <algorithm>

#include "engine/ui/Element.h"
#include "engine/ui/Panel.h"

namespace engine::ui {

ScheduledItem& ScheduledItem::StartingIn(long ms) {
    if (state_) state_->remainingMs = static_cast<double>(std::max(0L, ms));
    return *this;
}

// Zero or more makes the item repeat; the default of -1 leaves it a one-shot.
ScheduledItem& ScheduledItem::Every(long ms) {
    if (state_) state_->everyMs = std::max(0L, ms);
    return *this;
}

void ScheduledItem::Pause() {
    if (state_) state_->paused = true;
}

void ScheduledItem::Resume() {
    if (state_) state_->paused = false;
}

bool ScheduledItem::IsActive() const { return state_ && !state_->paused && !state_->done; }

ScheduledItem Scheduler::Execute(std::function<void()> action) {
    auto state = std::make_shared<ScheduledItem::State>();
    state->action = std::move(action);
    items_.push_back(state);
    if (Panel* p = owner_.GetPanel()) p->WatchScheduler(owner_);
    return ScheduledItem(state);
}

void Scheduler::Tick(double ms) {
    // Work on a copy: actions may schedule new items (they start counting next tick).
    auto items = items_;
    const auto owner = owner_.Self();   // an action may destroy the element and this scheduler
    for (auto& item : items) {
        if (item->done || item->paused) continue;
        item->remainingMs -= ms;
        if (item->remainingMs > 1e-6) continue;
        // Adding the period keeps the overshoot: 10 ms left, a 30 ms tick and a 100 ms period give
        // 80, not 100. An item runs at most once per tick.
        if (item->everyMs >= 0) item->remainingMs += static_cast<double>(std::max(1L, item->everyMs));
        else item->done = true;
        auto action = item->action;
        if (action) action();
        if (!owner) return;
    }
    std::erase_if(items_, [](const auto& i) { return i->done; });
}

// Paused items count as pending too.
bool Scheduler::HasPending() const {
    return std::any_of(items_.begin(), items_.end(), [](const auto& i) { return !i->done; });
}

}  // namespace engine::ui

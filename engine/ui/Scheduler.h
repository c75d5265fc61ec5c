#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace engine::ui {

class Element;

// A scheduled action of one element. Copies share the item; Pause cancels it.
class ScheduledItem {
public:
    ScheduledItem() = default;
    // Runs the action this many milliseconds from now (from the call of Execute by default).
    ScheduledItem& StartingIn(long ms);
    // Repeats the action every `ms` milliseconds after its first run.
    ScheduledItem& Every(long ms);
    void Pause();
    void Resume();
    // True while the action is still due (not run yet, or repeating, and not paused).
    bool IsActive() const;
    explicit operator bool() const { return state_ != nullptr; }

private:
    friend class Scheduler;
    struct State {
        std::function<void()> action;
        double remainingMs = 0;
        long everyMs = -1;
        bool paused = false;
        bool done = false;
    };
    explicit ScheduledItem(std::shared_ptr<State> s) : state_(std::move(s)) {}
    std::shared_ptr<State> state_;
};

// Per-element scheduler driven by the panel's frame clock; only attached elements advance.
class Scheduler {
public:
    explicit Scheduler(Element& owner) : owner_(owner) {}
    // Schedules `action` for the next panel update (delay with StartingIn).
    ScheduledItem Execute(std::function<void()> action);
    // Advances every item by `ms` and runs those that are due. Safe against items added or
    // paused by the actions themselves.
    void Tick(double ms);
    bool HasPending() const;

private:
    Element& owner_;
    std::vector<std::shared_ptr<ScheduledItem::State>> items_;
};

}  // namespace engine::ui

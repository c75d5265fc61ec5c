/*
 * Turns queued events into one frame's key, pointer and touch state. BeginFrame drops the last
 * frame's presses and releases, applies events in queue order, holds back those that would hide a
 * press or release, and then works out the touch's phase and movement. An interceptor is offered
 * an event just before it is applied and can swallow it.
 */
#include "engine/core/InputState.h"

namespace engine {

Subscription InputState::Intercept(std::function<bool(const Event&)> interceptor) {
    interceptor_ = std::move(interceptor);
    // The turn ties a subscription to its own interceptor: ending the first one's after a second
    // was set finds turn 2 instead of 1 and leaves the second in place.
    const std::uint64_t turn = ++interceptorTurn_;
    return Subscription(life_, [this, turn] {
        if (interceptorTurn_ == turn) interceptor_ = nullptr;
    });
}

void InputState::BeginFrame() {
    down_.clear();
    up_.clear();
    pointerDown_ = false;
    pointerUp_ = false;
    // A touch that ended last frame is gone now.
    if (touchActive_ && touch_.phase == TouchPhase::Ended) touchActive_ = false;
    // Taken before any event, so the touch's delta spans all of the frame's movement.
    const Vec2 before = position_;
    bool moved = false;
    // A press and a release of one device in one frame: the release waits for the next frame,
    // so both are seen. Later events of a waiting device wait too, keeping their order.
    if (!queue_.empty()) {
        std::deque<Event> later;   // made only when there are events: a new deque allocates
        bool pointerWaits = false;
        std::set<KeyCode> keysWait;
        for (const Event& e : queue_) {
            const bool pointer = e.type == EventType::PointerDown || e.type == EventType::PointerMove ||
                                 e.type == EventType::PointerUp;
            if (pointer) {
                // Down, Up, Down, Up queued together take four frames, one event in each.
                if (pointerWaits || (e.type == EventType::PointerUp && pointerDown_) ||
                    (e.type == EventType::PointerDown && pointerUp_)) {
                    pointerWaits = true;
                    later.push_back(e);
                    continue;
                }
            } else if (keysWait.count(e.key) || (e.type == EventType::KeyUp && down_.count(e.key)) ||
                       (e.type == EventType::KeyDown && up_.count(e.key))) {
                // Keys wait one by one: a waiting A holds back neither D nor the pointer.
                keysWait.insert(e.key);
                later.push_back(e);
                continue;
            }
            // Called through a copy, because the interceptor may replace or clear itself while
            // running.
            if (auto intercept = interceptor_; intercept && intercept(e)) continue;
            switch (e.type) {
                case EventType::PointerDown:
                    pointerDown_ = pointerHeld_ = true;
                    position_ = e.position;
                    touchActive_ = true;
                    touch_ = Touch{0, position_, {}, TouchPhase::Began};
                    break;
                case EventType::PointerMove:
                    position_ = e.position;
                    moved = true;
                    break;
                case EventType::PointerUp:
                    position_ = e.position;
                    // A release without a held press, such as one whose press was swallowed, only
                    // moves the position.
                    if (pointerHeld_) {
                        pointerUp_ = true;
                        pointerHeld_ = false;
                        touch_.phase = TouchPhase::Ended;
                    }
                    break;
                case EventType::KeyDown:
                    down_.insert(e.key);
                    held_.insert(e.key);
                    break;
                case EventType::KeyUp:
                    if (held_.erase(e.key)) up_.insert(e.key);
                    break;
            }
        }
        queue_.swap(later);
    }
    if (touchActive_) {
        touch_.deltaPosition = position_ - before;
        touch_.position = position_;
        // Press and release frames keep Began or Ended. Otherwise a move event gives Moved, even
        // if the pointer ended where it started.
        if (!pointerDown_ && !pointerUp_) touch_.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

}  // namespace engine

#include "engine/core/InputState.h"

namespace engine {

void InputState::BeginFrame() {
    down_.clear();
    up_.clear();
    pointerDown_ = false;
    pointerUp_ = false;
    // A touch that ended last frame is gone now.
    if (touchActive_ && touch_.phase == TouchPhase::Ended) touchActive_ = false;
    const Vec2 before = position_;
    bool moved = false;
    while (!queue_.empty()) {
        const Event e = queue_.front();
        // A press and a release in one frame: the release waits, so both are seen.
        if ((e.type == EventType::PointerUp && pointerDown_) || (e.type == EventType::KeyUp && down_.count(e.key)))
            break;
        if (e.type == EventType::PointerDown && pointerUp_) break;
        queue_.pop_front();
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
    if (touchActive_) {
        touch_.deltaPosition = position_ - before;
        touch_.position = position_;
        if (!pointerDown_ && !pointerUp_) touch_.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
    }
}

}  // namespace engine

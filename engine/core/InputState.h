#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>

#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/base/Trackable.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"

namespace engine {

// The engine's input state: queued events applied one frame at a time.
class InputState {
public:
    enum class EventType { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    struct Event {
        EventType type;
        Vec2 position;
        KeyCode key = KeyCode::None;
    };

    void Push(const Event& e) { queue_.push_back(e); }
    // `interceptor` sees every event first until the subscription ends; returning true swallows
    // it (a full-screen overlay that takes all input). One at a time: a later one replaces it.
    Subscription Intercept(std::function<bool(const Event&)> interceptor);
    // Applies the queued events for the new frame.
    void BeginFrame();

    bool KeyDown(KeyCode k) const { return down_.count(k) > 0; }
    bool KeyHeld(KeyCode k) const { return held_.count(k) > 0; }
    bool KeyUp(KeyCode k) const { return up_.count(k) > 0; }
    bool AnyKeyDown() const { return !down_.empty() || pointerDown_; }
    bool PointerDown() const { return pointerDown_; }
    bool PointerHeld() const { return pointerHeld_; }
    bool PointerUp() const { return pointerUp_; }
    Vec2 PointerPosition() const { return position_; }
    int TouchCount() const { return touchActive_ ? 1 : 0; }
    Touch GetTouch() const { return touch_; }

    // What each finger's press landed on, until its release, for the layer that routes presses
    // to its widgets (the canvases' buttons); and the frame it last routed them in.
    struct PressRouting {
        int routedFrame = -1;
        std::map<int, Ref<Object>> pressed;  // by finger
    };
    PressRouting& Presses() { return presses_; }

private:
    PressRouting presses_;
    std::deque<Event> queue_;
    std::function<bool(const Event&)> interceptor_;
    std::uint64_t interceptorTurn_ = 0;   // which Intercept the interceptor came from
    Trackable life_;
    std::set<KeyCode> down_, held_, up_;
    bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    bool touchActive_ = false;
    Vec2 position_;
    Touch touch_;
};

}  // namespace engine

#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode { None, Escape, Left, Right, Up, Down, Space, Return, Backspace, Tab, A, D, S, W };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

// Keys and pointer/touch state of the current frame. The mouse acts as one touch (finger 0).
// Events (from the window or injected by tests) take effect at the next frame.
class Input {
public:
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool AnyKeyDown();
    static int TouchCount();
    static Touch GetTouch(int index);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();

    static void InjectPointerDown(float x, float y);
    static void InjectPointerMove(float x, float y);
    static void InjectPointerUp(float x, float y);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
};

}  // namespace engine

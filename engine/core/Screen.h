#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class ScreenOrientation { Portrait, Landscape };

// Size of the screen (window or off-screen surface) in pixels and its safe area.
class Screen {
public:
    static int Width();
    static int Height();
    // The part of the screen not covered by notches or rounded corners (top-left origin).
    static Rect SafeArea();
    static ScreenOrientation Orientation();
    // Tests and the window backend set these.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
};

}  // namespace engine

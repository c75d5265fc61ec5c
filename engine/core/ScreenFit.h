#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// The shapes the game lays out for, as width / height: from the tallest phones (9:21) to
// tablets (3:4). Windows of another shape show the game letterboxed.
inline constexpr float kNarrowestScreenShape = 9.0f / 21.0f;
inline constexpr float kWidestScreenShape = 3.0f / 4.0f;

// The game's screen inside a window of windowWidth x windowHeight pixels: the whole window when
// its shape is within the shapes above, else the largest centred rectangle of the nearest one.
// How a layout made for a reference resolution scales to a screen.
enum class ScreenMatch : std::uint8_t {
    WidthOrHeight,  // a blend of the width's and the height's ratio (0 = width .. 1 = height)
    Expand,         // the smaller ratio: the layout gets at least its reference size both ways
    Shrink,         // the larger ratio: the layout gets at most its reference size both ways
};
// Pixels per layout unit for a layout of `reference` units on a screen of `screen` pixels;
// 1 when either size is not positive.
float ReferenceScale(Vec2 screen, Vec2 reference, ScreenMatch match, float widthOrHeight = 0);

struct ScreenFit {
    int width = 0, height = 0;
    Rect viewport;  // where the screen lies in the window, in window pixels
};
ScreenFit FitScreenToWindow(int windowWidth, int windowHeight);

}  // namespace engine

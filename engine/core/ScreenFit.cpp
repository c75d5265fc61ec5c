/*
 * Works out how large a layout or the game's screen should be for a given surface. ReferenceScale
 * turns two sizes into one scale factor, while FitScreenToWindow cuts a window down to an allowed
 * shape and centres the result. Both are pure functions of their arguments.
 */
#include "engine/core/ScreenFit.h"

#include <algorithm>
#include <cmath>

namespace engine {

float ReferenceScale(Vec2 screen, Vec2 reference, ScreenMatch match, float widthOrHeight) {
    if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    const float rw = screen.x / reference.x, rh = screen.y / reference.y;
    switch (match) {
        case ScreenMatch::Expand: return std::min(rw, rh);
        case ScreenMatch::Shrink: return std::max(rw, rh);
        case ScreenMatch::WidthOrHeight: break;
    }
    // Blending in log space makes 0.5 treat a screen twice as wide and half as high as neutral.
    const float lw = std::log2(rw), lh = std::log2(rh);
    // With ratios 2 and 0.5 the logarithms are 1 and -1, so a blend of 0.5 gives 0 and a scale of
    // 1, where a plain average would give 1.25.
    return std::exp2(lw + (lh - lw) * std::clamp(widthOrHeight, 0.0f, 1.0f));
}

ScreenFit FitScreenToWindow(int windowWidth, int windowHeight) {
    ScreenFit fit;
    // A window without area yields a zero-sized fit, which also keeps the division below from a
    // zero height.
    if (windowWidth <= 0 || windowHeight <= 0) return fit;
    const float shape = static_cast<float>(windowWidth) / static_cast<float>(windowHeight);
    fit.width = windowWidth;
    fit.height = windowHeight;
    // Only one side is ever shortened. A 1000 x 1000 window has shape 1, above 0.75, so the width
    // becomes 750 and the viewport starts at x = 125.
    if (shape > kWidestScreenShape) {
        fit.width = std::max(1, static_cast<int>(std::lround(windowHeight * kWidestScreenShape)));
    } else if (shape < kNarrowestScreenShape) {
        fit.height = std::max(1, static_cast<int>(std::lround(windowWidth / kNarrowestScreenShape)));
    }
    fit.width = std::min(fit.width, windowWidth);
    fit.height = std::min(fit.height, windowHeight);
    // Whole pixels, so the game is drawn one to one.
    fit.viewport = {static_cast<float>((windowWidth - fit.width) / 2), static_cast<float>((windowHeight - fit.height) / 2),
                    static_cast<float>(fit.width), static_cast<float>(fit.height)};
    return fit;
}

}  // namespace engine

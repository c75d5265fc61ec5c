#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ScreenFit.h"

namespace engine::widget {

enum class ScaleMode {
    ConstantPixelSize,   // one canvas unit = scaleFactor pixels
    ScaleWithScreenSize  // fit a reference resolution, matching width, height or between
};

// How a canvas maps its units to screen pixels.
class CanvasScaler : public Component {
public:
    ScaleMode Mode() const { return mode_; }
    void SetMode(ScaleMode m) { mode_ = m; }
    Vec2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vec2 r) { reference_ = r; }
    // Blend of the width and the height (the default), or expand / shrink (engine/core/ScreenFit.h).
    ScreenMatch ScreenMatchMode() const { return screenMatch_; }
    void SetScreenMatchMode(ScreenMatch m) { screenMatch_ = m; }
    // 0 = match the width, 1 = match the height, between = a logarithmic blend of both.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m < 0 ? 0 : (m > 1 ? 1 : m); }
    float ScaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float f) { scaleFactor_ = f > 0 ? f : 1; }

    // Pixels per canvas unit on a screen of that size.
    float ScaleFor(float screenWidth, float screenHeight) const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vec2 reference_{1080, 1920};
    ScreenMatch screenMatch_ = ScreenMatch::WidthOrHeight;
    float match_ = 0;
    float scaleFactor_ = 1;
};

}  // namespace engine::widget

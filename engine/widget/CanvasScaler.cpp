#include "engine/widget/CanvasScaler.h"

#include <cmath>

namespace engine::widget {

float CanvasScaler::ScaleFor(float w, float h) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    if (reference_.x <= 0 || reference_.y <= 0 || w <= 0 || h <= 0) return 1;
    // Blending in log space makes 0.5 treat a screen twice as wide and half as high as neutral.
    const float logW = std::log2(w / reference_.x);
    const float logH = std::log2(h / reference_.y);
    return std::exp2(logW + (logH - logW) * match_);
}

}  // namespace engine::widget

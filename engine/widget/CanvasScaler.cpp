/*
 * Gives the fixed factor in constant pixel mode, else the reference resolution's fit.
 */
#include "engine/widget/CanvasScaler.h"

namespace engine::widget {

float CanvasScaler::ScaleFor(float w, float h) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    return ReferenceScale({w, h}, reference_, screenMatch_, match_);
}

}  // namespace engine::widget

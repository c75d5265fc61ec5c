#include "engine/core/ImageFit.h"

#include <algorithm>

namespace engine {

FittedImage FitImage(Vec2 imageSize, Rect box, ImageFit fit) {
    FittedImage out{box, {0, 0, imageSize.x, imageSize.y}};
    if (fit == ImageFit::Stretch || imageSize.x <= 0 || imageSize.y <= 0 || box.w <= 0 || box.h <= 0) return out;
    const float sx = box.w / imageSize.x, sy = box.h / imageSize.y;
    if (fit == ImageFit::Contain) {
        const float s = std::min(sx, sy);
        const float w = imageSize.x * s, h = imageSize.y * s;
        out.dst = {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
    } else {
        const float s = std::max(sx, sy);
        const float w = box.w / s, h = box.h / s;
        out.src = {(imageSize.x - w) / 2, (imageSize.y - h) / 2, w, h};
    }
    return out;
}

}  // namespace engine

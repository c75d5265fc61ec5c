#include "engine/core/ImageFit.h"

#include <algorithm>

namespace engine {

namespace {

// Where along one axis the shown window (`window` long, of a picture `length` long) starts:
// the focus's middle at the aim's, the focus kept whole in the window where it fits, the
// window inside the picture.
float WindowStart(float length, float window, float focusStart, float focusLength, float aimStart, float aimLength) {
    float start = focusStart + focusLength / 2 - (aimStart + aimLength / 2) * window;
    if (focusLength <= window) start = std::clamp(start, focusStart + focusLength - window, focusStart);
    return std::clamp(start, 0.0f, std::max(0.0f, length - window));
}

}  // namespace

FittedImage FitImage(Vec2 imageSize, Rect box, ImageFit fit, std::optional<Rect> focus, Rect aim) {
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
        if (focus) {
            out.src.x = WindowStart(imageSize.x, w, focus->x * imageSize.x, focus->w * imageSize.x, aim.x, aim.w);
            out.src.y = WindowStart(imageSize.y, h, focus->y * imageSize.y, focus->h * imageSize.y, aim.y, aim.h);
        }
    }
    return out;
}

}  // namespace engine

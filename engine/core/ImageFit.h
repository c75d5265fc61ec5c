#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// How a picture fills a box of another shape.
enum class ImageFit : std::uint8_t {
    Stretch,  // the whole picture over the whole box, distorted
    Contain,  // the whole picture, as large as fits, centred; the rest of the box stays empty
    Cover,    // the whole box, the picture's middle part of the box's shape shown
};

// Where a picture of `imageSize` pixels is drawn for the fit: the destination inside `box` and
// the part of the picture (in its own pixels) drawn there.
struct FittedImage {
    Rect dst;
    Rect src;
};
FittedImage FitImage(Vec2 imageSize, Rect box, ImageFit fit);

}  // namespace engine

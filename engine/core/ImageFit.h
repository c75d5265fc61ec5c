#pragma once
#include <cstdint>
#include <optional>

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
// Cover with a `focus` (a part of the picture, in fractions of it: a photo's face) shows the
// part of the picture that keeps the focus whole where the box's shape allows, placing the
// focus's middle as near as it can to the middle of `aim` (a part of the box, in fractions of
// it: where the subject should show, such as the part other boxes leave open). Without a focus
// the picture's middle part is shown.
FittedImage FitImage(Vec2 imageSize, Rect box, ImageFit fit, std::optional<Rect> focus = std::nullopt,
                     Rect aim = {0, 0, 1, 1});

}  // namespace engine

#pragma once
// Where a picture's subject lies (a photo's face), from a small file beside the picture:
// "<resource path>.focus.json" holding {"x": .., "y": .., "w": .., "h": ..} in fractions of the
// picture. Cover fit keeps that part in view (engine/core/ImageFit.h).
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The focus of the picture at a resource path; none when it has no focus file or an unreadable
// one (logged once). Read once per assets folder and path, then remembered.
std::optional<Rect> PictureFocus(std::string_view resourcePath);

// The focus a focus file's text gives: four numbers, the part lying within the picture (x, y
// from 0, x + w and y + h up to 1) and not empty. None otherwise, with a warning naming `source`.
std::optional<Rect> ReadPictureFocus(std::string_view text, const std::string& source);

// Forgets what was read (the files changed, or the assets folder did).
void ForgetPictureFocus();

}  // namespace engine

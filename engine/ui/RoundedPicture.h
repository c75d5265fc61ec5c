#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

// Draws the texture (or its src part) into dst, cut to the rounded box: nothing of the picture
// shows outside `box` or beyond its corners. Radii are top left, top right, bottom left, bottom
// right, in pixels; the rounded rows are drawn as one-pixel strips of the picture, so any
// renderer can draw it.
void DrawRoundedPicture(Renderer& renderer, TextureId texture, Rect dst, std::optional<Rect> src, Rect box,
                        const float radii[4], Color tint);

}  // namespace engine::ui

#include "engine/ui/RoundedPicture.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// How far a corner of radius r cuts into the row whose centre lies `dy` pixels below (or above)
// the box's edge; 0 past the corner.
float Inset(float r, float dy) {
    if (r <= 0 || dy >= r) return 0;
    const float d = r - dy;
    return r - std::sqrt(std::max(0.0f, r * r - d * d));
}

}  // namespace

void DrawRoundedPicture(Renderer& renderer, TextureId texture, Rect dst, std::optional<Rect> src, Rect box,
                        const float radii[4], Color tint) {
    const float top = std::max(radii[0], radii[1]);
    const float bottom = std::max(radii[2], radii[3]);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (top <= 0 && bottom <= 0) {
        renderer.DrawTexture(texture, dst, tint, src);
        return;
    }
    Rect s = src.value_or(Rect{});
    if (!src) {
        const TextureSize size = renderer.GetTextureSize(texture);
        s = {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    }
    const float sx = s.w / dst.w, sy = s.h / dst.h;
    // One piece of the picture, cut to the box, mapped back to the texture.
    auto piece = [&](float x0, float y0, float x1, float y1) {
        x0 = std::max({x0, dst.x, box.x});
        x1 = std::min({x1, dst.x + dst.w, box.x + box.w});
        y0 = std::max({y0, dst.y, box.y});
        y1 = std::min({y1, dst.y + dst.h, box.y + box.h});
        if (x1 <= x0 || y1 <= y0) return;
        renderer.DrawTexture(texture, {x0, y0, x1 - x0, y1 - y0}, tint,
                             Rect{s.x + (x0 - dst.x) * sx, s.y + (y0 - dst.y) * sy, (x1 - x0) * sx, (y1 - y0) * sy});
    };
    // Whole pixel rows, as the rounded fills lie.
    const float x0 = std::round(box.x), y0 = std::round(box.y);
    const float x1 = std::round(box.x + box.w), y1 = std::round(box.y + box.h);
    const float topRows = std::min(std::ceil(top), std::floor((y1 - y0) / 2));
    const float bottomRows = std::min(std::ceil(bottom), std::floor((y1 - y0) / 2));
    for (float row = 0; row < topRows; ++row) {
        const float dy = row + 0.5f;
        piece(x0 + Inset(radii[0], dy), y0 + row, x1 - Inset(radii[1], dy), y0 + row + 1);
    }
    piece(x0, y0 + topRows, x1, y1 - bottomRows);
    for (float row = 0; row < bottomRows; ++row) {
        const float dy = row + 0.5f;
        piece(x0 + Inset(radii[2], dy), y1 - row - 1, x1 - Inset(radii[3], dy), y1 - row);
    }
}

}  // namespace engine::ui

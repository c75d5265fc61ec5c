/*
 * Draws discs and rings pixel by pixel and keeps them as textures under radius, thickness and
 * colour. Get returns a stored texture or builds one, taking each pixel's alpha from Coverage.
 */
#include "engine/render/sdl/SdlCornerCache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kMaxCorners = 512;

// Share of a pixel inside the circle of radius r about (cx, cy), from 4 x 4 samples.
float Coverage(int px, int py, float cx, float cy, float r) {
    if (r <= 0) return 0;
    int inside = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel on each axis.
            const float dx = px + (sx + 0.5f) / 4 - cx, dy = py + (sy + 0.5f) / 4 - cy;
            inside += dx * dx + dy * dy <= r * r;
        }
    return inside / 16.0f;
}

}  // namespace

// Must run while the renderer lives, since SDL_DestroyRenderer frees its textures too.
SdlCornerCache::~SdlCornerCache() {
    for (auto& [key, t] : corners_) SDL_DestroyTexture(t);
}

SDL_Texture* SdlCornerCache::Get(int radius, int thickness, std::uint32_t rgb) {
    if (radius <= 0) return nullptr;
    // Settled before the key is made, so every thickness that means a disc shares one texture.
    if (thickness <= 0 || thickness >= radius) thickness = 0;
    const auto key = std::make_tuple(radius, thickness, rgb);
    if (auto it = corners_.find(key); it != corners_.end()) return it->second;
    // Colours that change (a transition) make many: the cache starts over rather than grow.
    if (corners_.size() >= kMaxCorners) {
        // Textures returned earlier die here, so a caller must not keep one across a later Get.
        for (auto& [k, t] : corners_) SDL_DestroyTexture(t);
        corners_.clear();
    }
    const int size = 2 * radius;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    const float c = static_cast<float>(radius);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float a = Coverage(x, y, c, c, c);
            // Taking away the inner disc leaves the ring: radius 10 and thickness 3 remove a disc
            // of radius 7.
            if (thickness > 0) a -= Coverage(x, y, c, c, c - thickness);
            // Rounds to nearest: 8 of 16 samples give 0.5 * 255 + 0.5 = 128.
            const auto alpha = static_cast<std::uint32_t>(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
            pixels[static_cast<std::size_t>(y) * size + x] = (alpha << 24) | (rgb & 0xFFFFFFu);
        }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (t) {
        SDL_UpdateTexture(t, nullptr, pixels.data(), size * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    corners_[key] = t;
    return t;
}

}  // namespace engine

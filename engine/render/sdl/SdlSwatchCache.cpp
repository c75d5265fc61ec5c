/*
 * Draws a see-through rectangle as stacked copies of an opaque strip kept per colour, with the
 * opacity set on the strip before the copies. Strips are made or widened on demand, and the
 * renderer must outlive this cache, whose destructor destroys them.
 */
#include "engine/render/sdl/SdlSwatchCache.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
// Distinct see-through colours kept at once; past it the cache starts over (fades make many).
constexpr std::size_t kMaxSwatches = 64;
}  // namespace

SdlSwatchCache::~SdlSwatchCache() {
    for (auto& [rgb, s] : swatches_) SDL_DestroyTexture(s.texture);
}

bool SdlSwatchCache::Fill(const SDL_Rect& rect, std::uint32_t rgb, Uint8 alpha) {
    if (rect.w <= 0 || rect.h <= 0) return true;
    Swatch& swatch = swatches_[rgb];
    if (swatch.width < rect.w) {
        // A new colour is already in the map here, so the 65th distinct one triggers the clearing.
        // Its own entry stays because `swatch` refers to it, and erasing other map nodes leaves
        // that reference valid.
        if (swatches_.size() > kMaxSwatches) {
            for (auto& [key, s] : swatches_)
                if (key != rgb) SDL_DestroyTexture(s.texture);
            std::erase_if(swatches_, [&](const auto& e) { return e.first != rgb; });
        }
        if (swatch.texture) SDL_DestroyTexture(swatch.texture);
        // No alpha channel: the copy then blends at the constant opacity, the fast path.
        swatch.width = std::max(rect.w, 256);
        swatch.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, swatch.width, kRows);
        if (!swatch.texture) {
            swatches_.erase(rgb);
            return false;
        }
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(swatch.width) * kRows, 0xFF000000u | rgb);
        SDL_UpdateTexture(swatch.texture, nullptr, pixels.data(), swatch.width * 4);
        SDL_SetTextureBlendMode(swatch.texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetTextureAlphaMod(swatch.texture, alpha);
    // A rectangle 70 high takes three copies, of 32, 32 and 6 rows.
    for (int y = 0; y < rect.h; y += kRows) {
        const int rows = std::min(kRows, rect.h - y);
        const SDL_Rect src{0, 0, rect.w, rows};
        const SDL_Rect dst{rect.x, rect.y + y, rect.w, rows};
        SDL_RenderCopy(renderer_, swatch.texture, &src, &dst);
    }
    return true;
}

}  // namespace engine

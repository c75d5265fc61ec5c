#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>

namespace engine {

// See-through fills for the software renderer. Its blended rectangle fill works pixel by pixel
// at about three times the cost of copying an opaque picture at a constant opacity, so a
// see-through rectangle is drawn as copies of a strip of its colour at the fill's opacity.
class SdlSwatchCache {
public:
    explicit SdlSwatchCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlSwatchCache();
    SdlSwatchCache(const SdlSwatchCache&) = delete;
    SdlSwatchCache& operator=(const SdlSwatchCache&) = delete;

    // Blends the colour (0xRRGGBB) at `alpha` over the rectangle; false when it cannot (the
    // caller then fills the usual way).
    bool Fill(const SDL_Rect& rect, std::uint32_t rgb, Uint8 alpha);

private:
    static constexpr int kRows = 32;
    struct Swatch {
        SDL_Texture* texture = nullptr;
        int width = 0;
    };
    SDL_Renderer* renderer_;
    std::map<std::uint32_t, Swatch> swatches_;
};

}  // namespace engine

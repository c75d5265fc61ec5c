#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>

namespace engine {

// Round corners as small textures, made once per (radius, thickness, colour): a disc (or ring)
// of the radius with smooth edges, whose four quarters are the corners of rounded panels and
// borders. Drawing a rounded rectangle is then four corner copies and three plain rectangles
// instead of a polygon rasterised every frame; the colour is in the pixels because tinting
// while copying is the software renderer's slowest path (fading panels still pay it).
class SdlCornerCache {
public:
    explicit SdlCornerCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlCornerCache();
    SdlCornerCache(const SdlCornerCache&) = delete;
    SdlCornerCache& operator=(const SdlCornerCache&) = delete;

    // A (2 radius) x (2 radius) texture of the colour (0xRRGGBB; its opacity is applied when
    // drawn): a disc when thickness is 0 or reaches the centre, else a ring `thickness` wide
    // inside the circle. Null when it cannot be made.
    SDL_Texture* Get(int radius, int thickness, std::uint32_t rgb);

private:
    SDL_Renderer* renderer_;
    std::map<std::tuple<int, int, std::uint32_t>, SDL_Texture*> corners_;
};

}  // namespace engine

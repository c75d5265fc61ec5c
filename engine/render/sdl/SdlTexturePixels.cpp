/*
 * Locks a readable streaming texture on construction and unlocks it on destruction, so its pixels
 * are reachable just between the two. A failed check or lock leaves the pixel pointer null, which
 * callers must test first.
 */
#include "engine/render/sdl/SdlTexturePixels.h"

namespace engine {

bool SdlTexturePixels::Readable(SDL_Texture* texture) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    int access = 0;
    if (!texture || SDL_QueryTexture(texture, &format, &access, nullptr, nullptr) != 0) return false;
    return access == SDL_TEXTUREACCESS_STREAMING && SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_FOURCC(format);
}

SdlTexturePixels::SdlTexturePixels(SDL_Texture* texture) : texture_(texture) {
    if (!Readable(texture)) return;
    int access = 0;
    SDL_QueryTexture(texture, &format_, &access, &w_, &h_);
    void* pixels = nullptr;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch_) != 0) return;
    pixels_ = static_cast<std::uint32_t*>(pixels);
}

SdlTexturePixels::~SdlTexturePixels() {
    // The surface points into the locked pixels without copying them, so it goes before the
    // unlock.
    if (surface_) SDL_FreeSurface(surface_);
    if (pixels_) SDL_UnlockTexture(texture_);
}

SDL_Surface* SdlTexturePixels::Surface() {
    if (!surface_ && pixels_) surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_, w_, h_, 32, pitch_, format_);
    return surface_;
}

}  // namespace engine

#pragma once
#include <SDL.h>

#include <cstdint>

namespace engine {

// The pixels of a streaming texture of the software renderer, which keeps a texture as the very
// pixels it draws from: read (and written) in place while this lives. Other textures give none.
class SdlTexturePixels {
public:
    explicit SdlTexturePixels(SDL_Texture* texture);
    ~SdlTexturePixels();
    SdlTexturePixels(const SdlTexturePixels&) = delete;
    SdlTexturePixels& operator=(const SdlTexturePixels&) = delete;

    // True when the pixels are in hand.
    explicit operator bool() const { return pixels_ != nullptr; }
    std::uint32_t* Pixels() const { return pixels_; }
    int Pitch() const { return pitch_; }
    int Width() const { return w_; }
    int Height() const { return h_; }
    Uint32 Format() const { return format_; }
    // The pixels as a surface (owned here; null when there are none), for SDL's own scalers.
    SDL_Surface* Surface();

    // True when the texture's pixels can be taken: a streaming texture of four bytes a pixel.
    static bool Readable(SDL_Texture* texture);

private:
    SDL_Texture* texture_;
    std::uint32_t* pixels_ = nullptr;
    int pitch_ = 0, w_ = 0, h_ = 0;
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
    SDL_Surface* surface_ = nullptr;
};

}  // namespace engine

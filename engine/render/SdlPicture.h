#pragma once
#include <SDL.h>

#include <string>

namespace engine {

// A picture file read for drawing: 32-bit ARGB pixels and whether every pixel is opaque.
// Fully transparent pixels take the colour of their visible neighbours, so that smooth scaling
// blends a picture's edges with its own colours instead of with black.
// A large opaque rectangle inside the picture (its core) lets the software renderer copy most
// of a mostly opaque picture without blending.
struct SdlPicture {
    SDL_Surface* surface = nullptr;   // owned by the caller; null when the file cannot be read
    bool opaque = false;
    SDL_Rect core{0, 0, 0, 0};        // fully opaque pixels; empty when there is no such part
};

SdlPicture LoadSdlPicture(const std::string& path);

// The same preparation for ARGB8888 pixels in memory, in place.
void PreparePicture(SDL_Surface* argb, SdlPicture& out);

}  // namespace engine

#pragma once
#include <SDL.h>

#include <string>

#include "engine/render/PictureHeader.h"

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

// Reads the file at the path as a picture of `kind`. Its bytes must be a PNG or JPEG whose
// declared size is within the kind's limits (PictureRefusal), a PNG whole (PngChunksComplete);
// anything else is refused before a decoder sees it, with one warning naming the file. The format's own decoder reads it.
// A file that cannot be opened or decoded gives a null surface without a warning.
SdlPicture LoadSdlPicture(const std::string& path, PictureKind kind);

// The same without the warning: `refusal` says why the file was refused (empty when it was read
// or could not be opened or decoded).
SdlPicture ReadSdlPicture(const std::string& path, PictureKind kind, std::string& refusal);

// The checks and decoding of LoadSdlPicture alone, warning the same way: the decoder's own
// surface (owned by the caller) at the header's size, neither converted nor prepared; null when
// the file is refused, cannot be opened or does not decode.
SDL_Surface* LoadPictureFile(const std::string& path, PictureKind kind);

// Decodes the bytes of an accepted picture (PictureRefusal gave `header`) with its format's own
// decoder; null when they do not decode, or decode to another size than the header declared.
SDL_Surface* DecodePicture(std::string_view bytes, const PictureHeader& header);

// The same preparation for ARGB8888 pixels in memory, in place.
void PreparePicture(SDL_Surface* argb, SdlPicture& out);

}  // namespace engine

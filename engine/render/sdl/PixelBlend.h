#pragma once
#include <cstdint>

namespace engine {

// A tint as SDL applies it to a picture: each channel and the alpha times its value / 255.
struct PixelTint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool Plain() const { return (r & g & b & a) == 255; }
};

// How many pixels at a time: the widest the processor allows (8 with AVX2, else 4 on x86), or
// fewer; every width gives the same pixels.
enum class BlendWidth { Widest, Four, One };

// Blends `w` x `h` see-through ARGB8888 pixels onto XRGB8888 ones, rows `srcPitch` and
// `dstPitch` bytes apart, with the very arithmetic of SDL's own software blitters, so the pixels
// are the ones SDL would give, in a fraction of its time:
// - untinted: a pixel of alpha 0 leaves the one under it, one of alpha 255 replaces it, any other
//   mixes with it by alpha / 256 (SDL's per-pixel alpha blitter);
// - tinted: channels and alpha are first scaled by the tint, the colour is weighted by the alpha
//   and mixed with what is under it by exact division by 255 (SDL's general blitter).
// The fourth byte of the pixels under it is left to no particular value.
void BlendPixels(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int w, int h, PixelTint tint,
                 BlendWidth width = BlendWidth::Widest);

}  // namespace engine

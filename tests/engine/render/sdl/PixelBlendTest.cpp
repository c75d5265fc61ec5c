// The screen blender's arithmetic held to SDL's own blitters: the same see-through pixels blitted
// by SDL and by BlendPixels, at every width it works in, give the same colours.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/render/sdl/PixelBlend.h"

namespace {

using engine::BlendWidth;
using engine::PixelTint;

struct TintCase {
    const char* name;
    PixelTint tint;
};

class PixelBlendTest : public ::testing::TestWithParam<TintCase> {};

// Pixels of every kind a picture has, in runs of eight: transparent, opaque, about the least
// alpha the fade leaves visible (`least`), and any alpha.
std::vector<std::uint32_t> SeeThroughPixels(int n, int least, std::mt19937& random) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        std::uint32_t p = random();
        switch ((i / 8) % 4) {
            case 0: p &= 0x00ffffff; break;
            case 1: p |= 0xff000000; break;
            case 2: p = (p & 0x00ffffff) | (static_cast<std::uint32_t>(std::max(0, least - 2 + static_cast<int>(p % 4))) << 24); break;
            default: break;
        }
        px[static_cast<std::size_t>(i)] = p;
    }
    return px;
}

TEST_P(PixelBlendTest, GivesTheColoursOfSdlsOwnBlitAtEveryWidth) {
    const PixelTint tint = GetParam().tint;
    std::mt19937 random(7);
    // Widths round the 4 and 8 pixels the wide paths take at a time; rows of their own pitch.
    for (int w : {1, 3, 4, 5, 8, 9, 15, 16, 33}) {
        const int h = 6, srcPitch = (w + 3) * 4, dstPitch = (w + 1) * 4;
        const int least = tint.a > 0 ? (255 + tint.a - 1) / tint.a : 256;
        std::vector<std::uint32_t> src = SeeThroughPixels(srcPitch / 4 * h, std::min(least, 255), random);
        std::vector<std::uint32_t> under(static_cast<std::size_t>(dstPitch / 4 * h));
        for (auto& p : under) p = random() & 0x00ffffff;

        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.data(), w, h, 32, srcPitch, SDL_PIXELFORMAT_ARGB8888);
        std::vector<std::uint32_t> bySdl = under;
        SDL_Surface* d = SDL_CreateRGBSurfaceWithFormatFrom(bySdl.data(), w, h, 32, dstPitch, SDL_PIXELFORMAT_RGB888);
        ASSERT_TRUE(s && d);
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(s, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(s, tint.a);
        ASSERT_EQ(SDL_BlitSurface(s, nullptr, d, nullptr), 0);
        SDL_FreeSurface(s);
        SDL_FreeSurface(d);

        for (BlendWidth width : {BlendWidth::Widest, BlendWidth::Four, BlendWidth::One}) {
            std::vector<std::uint32_t> ours = under;
            engine::BlendPixels(src.data(), srcPitch, ours.data(), dstPitch, w, h, tint, width);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const std::size_t i = static_cast<std::size_t>(y) * (dstPitch / 4) + x;
                    ASSERT_EQ(ours[i] & 0xffffff, bySdl[i] & 0xffffff)
                        << "width " << w << ", pixel " << x << "," << y << ", blended " << static_cast<int>(width)
                        << " ways; source " << std::hex << src[static_cast<std::size_t>(y) * (srcPitch / 4) + x] << " over "
                        << under[i];
                }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tints, PixelBlendTest,
                         ::testing::Values(TintCase{"untinted", {}}, TintCase{"faded", {255, 255, 255, 200}},
                                           TintCase{"faded_almost_away", {255, 255, 255, 3}},
                                           TintCase{"faded_away", {255, 255, 255, 0}},
                                           TintCase{"coloured", {200, 120, 255, 255}},
                                           TintCase{"coloured_and_faded", {90, 255, 30, 128}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

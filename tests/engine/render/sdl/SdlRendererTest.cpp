// The SDL renderer's drawing, read back from the off-screen software renderer: rounded shapes
// from cached corners, see-through fills, smoothly scaled pictures without dark fringes, the
// opaque core of a picture copied without blending, and texts in their colour.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/sdl/SdlScaledCache.h"
#include "engine/render/sdl/SdlTextCache.h"
#include "engine/ui/Document.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelRenderer.h"
#include "engine/ui/RoundedPicture.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using Rgb = std::array<int, 3>;

// Side of the square screen, and also the row length At() uses to find a pixel, so the two cannot
// differ.
constexpr int kSize = 200;

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.render = engine::RenderMode::Offscreen;
        options.width = options.height = kSize;
        eng = std::make_unique<engine::Engine>(options);
        // The process id keeps test processes that run side by side out of each other's picture
        // files.
        folder = fs::temp_directory_path() / ("lumaro-render-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The engine goes first, so nothing it holds can still be using the picture files when
        // their folder is removed.
        eng.reset();
        fs::remove_all(folder);
    }
    engine::Renderer& R() { return eng->GetRenderer(); }

    // Draws on a cleared screen and reads it back.
    std::vector<std::uint8_t> Draw(Color background, const std::function<void(engine::Renderer&)>& draw) {
        // The frame is read back without being presented, so the pixels are those just drawn. The
        // background fill covers the whole screen, which keeps one Draw from showing through in
        // the next.
        R().BeginFrame();
        R().FillRect({0, 0, kSize, kSize}, background);
        draw(R());
        int w = 0, h = 0;
        return R().ReadPixels(w, h);
    }
    static Rgb At(const std::vector<std::uint8_t>& px, int x, int y) {
        // Four bytes a pixel, rows packed without padding: pixel (21, 130) starts at (130 * 200 +
        // 21) * 4 = 104084. There is no range check, so x and y must stay within 0 to 199. The
        // alpha byte is left out of the result.
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // A picture file of w x h RGBA pixels made by `pixel(x, y)`.
    std::string Picture(const std::string& name, int w, int h, const std::function<std::array<std::uint8_t, 4>(int, int)>& pixel) {
        // RGBA32 names the byte order in memory, red first, on machines of either endianness, so
        // the four bytes of `pixel` can be copied as they are. Rows are stepped by the surface's
        // pitch, which may be more than w * 4.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto p = pixel(x, y);
                std::copy(p.begin(), p.end(), static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4);
            }
        // The name becomes the file name, so two pictures in one test need different names or the
        // second overwrites the first.
        const std::string path = (folder / (name + ".png")).string();
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    std::unique_ptr<engine::Engine> eng;
    fs::path folder;
};

TEST_F(SdlRendererTest, RoundedRectanglesAndBordersHaveSmoothRoundCorners) {
    const Color blue{0.125f, 0.375f, 0.75f, 1};
    const auto px = Draw({0, 0, 0, 1}, [&](engine::Renderer& r) {
        r.FillRoundedRect({20, 20, 100, 60}, 20, blue);
        r.DrawRoundedOutline({20, 100, 100, 60}, 20, 4, blue);
    });
    // The colour in bytes: 0.125 * 255 = 31.9, 0.375 * 255 = 95.6 and 0.75 * 255 = 191.25, each
    // rounded to the nearest.
    const Rgb full{32, 96, 191};
    // The corner's arc is centred on (40, 40) with radius 20. The middle of pixel (21, 21) is 18.5
    // away on both axes, about 26.2 in all, so it must keep the background.
    EXPECT_EQ(At(px, 21, 21), (Rgb{0, 0, 0})) << "outside the corner's arc";
    for (auto [x, y] : {std::pair{70, 50}, {70, 20}, {20, 50}, {119, 50}, {70, 79}, {25, 40}}) EXPECT_EQ(At(px, x, y), full) << x << "," << y;
    int between = 0;   // the arc is smoothed: pixels along the corner's diagonal part-covered
    // Blue runs from 0 outside to 191 inside, so a value between 10 and 180 means partial cover.
    // The arc crosses the diagonal near d = 5, where the pixel's middle is about 20.5 from the
    // centre.
    for (int d = 0; d < 20; ++d) between += At(px, 20 + d, 20 + d)[2] > 10 && At(px, 20 + d, 20 + d)[2] < 180;
    EXPECT_GE(between, 1);
    // The border: its sides drawn, the inside left alone, the corner outside the arc too.
    EXPECT_EQ(At(px, 70, 101), full);
    EXPECT_EQ(At(px, 21, 130), full);
    EXPECT_EQ(At(px, 70, 130), (Rgb{0, 0, 0}));
    EXPECT_EQ(At(px, 21, 101), (Rgb{0, 0, 0}));
}

// A photo in a rounded box: its pixels stop at the box's rounded corners, where the colour
// under the box shows, and reach the box's straight edges.
TEST_F(SdlRendererTest, APictureCutToARoundedBoxLeavesItsCornersAlone) {
    std::vector<std::uint8_t> rgba(64 * 64 * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 1] = rgba[i + 2] = 0;  // opaque red
    const engine::TextureId photo = R().CreateTexture(64, 64, rgba);
    const float radii[4] = {20, 20, 20, 20};
    const auto px = Draw({0, 0.5f, 0, 1}, [&](engine::Renderer& r) {
        engine::ui::DrawRoundedPicture(r, photo, {20, 20, 100, 60}, std::nullopt, {20, 20, 100, 60}, radii, {1, 1, 1, 1});
    });
    // Half green is 127.5, which rounds to 128.
    const Rgb under{0, 128, 0}, shown{255, 0, 0};
    for (auto [x, y] : {std::pair{21, 21}, {118, 21}, {21, 78}, {118, 78}, {10, 50}, {125, 50}})
        EXPECT_EQ(At(px, x, y), under) << x << "," << y;
    // The last two points lie inside the corner squares but within the arcs: the middle of (27,
    // 27) is 12.5 from (40, 40) on both axes, about 17.7 in all, under the radius of 20. A cut
    // that dropped whole corner squares would fail here.
    for (auto [x, y] : {std::pair{70, 50}, {70, 20}, {20, 50}, {119, 50}, {70, 79}, {27, 27}, {112, 72}})
        EXPECT_EQ(At(px, x, y), shown) << x << "," << y;
}

TEST_F(SdlRendererTest, SeeThroughFillsBlendWithWhatIsUnder) {
    const auto px = Draw({1, 1, 1, 1}, [](engine::Renderer& r) {
        r.FillRect({10, 10, 180, 80}, {0, 0, 0, 0.5f});
        r.FillRoundedRect({10, 100, 180, 80}, 16, {1, 0, 0, 0.25f});
    });
    // Half-opaque black over white leaves 255 * 0.5 = 127.5 in each channel; the tolerance of 2
    // allows for rounding in the blend.
    for (int c : At(px, 100, 50)) EXPECT_NEAR(c, 128, 2);
    // A quarter of red over white keeps red at 255 and lowers the others to 255 * 0.75 = 191.25.
    const Rgb pink = At(px, 100, 140);
    EXPECT_NEAR(pink[0], 255, 2);
    EXPECT_NEAR(pink[1], 191, 2);
    EXPECT_NEAR(pink[2], 191, 2);
    // Row 95 lies in the gap between the fills, the first ending at row 89 and the second starting
    // at row 100, so neither may spill over.
    EXPECT_EQ(At(px, 100, 95), (Rgb{255, 255, 255}));
}

TEST_F(SdlRendererTest, PicturesScaleSmoothlyWithoutDarkEdges) {
    // Black and white halves: scaled up, the middle shades through grey.
    const auto halves = R().LoadTexture(Picture("halves", 2, 1, [](int x, int) {
        const std::uint8_t v = x ? 255 : 0;
        return std::array<std::uint8_t, 4>{v, v, v, 255};
    }));
    // A red square in a transparent border of black pixels.
    const auto dot = R().LoadTexture(Picture("dot", 4, 4, [](int x, int y) {
        // The clear pixels are black on purpose of the check below: a filter that mixed colours
        // without regard to alpha would give about 128 red at half cover, and over white that
        // comes to about 191, well under the 253 asked for.
        const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
        return inside ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 0, 0};
    }));
    ASSERT_NE(halves, 0u);
    ASSERT_NE(dot, 0u);
    EXPECT_TRUE(R().IsOpaque(halves));
    EXPECT_FALSE(R().IsOpaque(dot));
    const auto px = Draw({1, 1, 1, 1}, [&](engine::Renderer& r) {
        r.DrawTexture(halves, {0, 0, 160, 40}, {1, 1, 1, 1}, std::nullopt, 0);
        r.DrawTexture(dot, {0, 60, 128, 128}, {1, 1, 1, 1}, std::nullopt, 0);
    });
    // Nearest-pixel scaling would give only 0 and 255 along this row, and so no greys.
    int greys = 0;
    for (int x = 0; x < 160; ++x) {
        const int v = At(px, x, 20)[0];
        greys += v > 20 && v < 235;
        if (x > 0) {
            EXPECT_GE(v, At(px, x - 1, 20)[0]) << "shading runs one way, x " << x;
        }
    }
    EXPECT_GE(greys, 20) << "smooth, not two blocks";
    // Over white, red with any coverage keeps full red: no black bleeds in from the border.
    for (int y = 60; y < 188; ++y)
        for (int x = 0; x < 128; ++x) ASSERT_GE(At(px, x, y)[0], 253) << x << "," << y;
    // The dot is enlarged 32 times from (0, 60), so its red part covers 32 to 95 within the
    // drawing and this point is its middle.
    EXPECT_EQ(At(px, 64, 124), (Rgb{255, 0, 0}));
}

TEST_F(SdlRendererTest, AMostlyOpaquePictureLooksTheSameAsWhenBlendedThroughout) {
    // A panel with soft, rounded edges: opaque inside, fading out towards its rim.
    const auto panel = R().LoadTexture(Picture("panel", 60, 30, [](int x, int y) {
        // Distance to the nearest side sets the alpha: 0, 60, 120 and 180 on the four outer rings,
        // then 255 from the fourth pixel inwards. That gives the picture both an opaque core and a
        // blended rim.
        const int edge = std::min({x, y, 59 - x, 29 - y});
        const std::uint8_t a = edge >= 4 ? 255 : static_cast<std::uint8_t>(edge * 60);
        return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x * 4), 200, static_cast<std::uint8_t>(y * 8), a};
    }));
    ASSERT_NE(panel, 0u);
    // Opacity 254 takes the plain blended path everywhere; 255 copies the core unblended.
    for (Rect where : {Rect{10, 10, 60, 30}, Rect{10, 50, 180, 90}, Rect{13, 150, 101, 47}}) {
        // Only the opacity differs between the two drawings. The three places cover the picture at
        // its own size, at three times its size, and at uneven ratios of about 1.68 by 1.57.
        auto draw = [&](float alpha) {
            return Draw({0.9f, 0.1f, 0.5f, 1}, [&](engine::Renderer& r) { r.DrawTexture(panel, where, {1, 1, 1, alpha}, std::nullopt, 0); });
        };
        const auto core = draw(1), blended = draw(254.0f / 255);
        int worst = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(At(core, x, y)[c] - At(blended, x, y)[c]));
        // Lowering the opacity by 1/255 can itself move a channel by about 1, so the images cannot
        // be asked to match exactly; the rest of the allowance is for rounding. A seam between
        // core and rim would show as a larger step.
        EXPECT_LE(worst, 3) << "drawn at " << where.w << "x" << where.h;
    }
}

TEST_F(SdlRendererTest, TextsAreDrawnInTheirColourAndMeasuredAsDrawn) {
    const engine::Vec2 size = R().MeasureText("Lumaro", 40, true);
    // A failed measurement of zero width stops the test here, before it could make the width
    // checks below meaningless.
    ASSERT_GT(size.x, 40);
    const auto px = Draw({0, 0, 0, 1}, [](engine::Renderer& r) { r.DrawText("Lumaro", 40, true, {10, 10}, {1, 0, 0, 1}); });
    int red = 0, other = 0;
    int right = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const Rgb p = At(px, x, y);
            if (p[0] > 200) {
                ++red;
                right = std::max(right, x);
            }
            // Smoothed edges are red mixed with the black background, so green and blue must stay
            // low there too. White or coloured glyph fringes would be counted.
            other += p[1] > 40 || p[2] > 40;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
    EXPECT_LE(right, 10 + size.x) << "nothing drawn past the measured width";
    // The lower bound catches a measured width far larger than the text, which the check above
    // would let through.
    EXPECT_GT(right, 10 + size.x * 0.8f);
}

TEST(SdlScaledCacheTest, KeepsTheRecentCopiesWithinItsBudgetAndForgetsAGonePicture) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    {
        const std::size_t copy = engine::SdlTextureStore::BytesOf(20, 20);
        // The inner block ends the cache's life before the renderer is destroyed. SDL frees a
        // renderer's textures along with it, so a cache that outlived it would hold dead pointers.
        engine::SdlScaledCache cache(renderer, 3 * copy);
        const SDL_Rect src{0, 0, 8, 8};
        bool made = false;
        for (int frame = 0; frame < 5; ++frame) {
            // Picture 1 alternates between 20x20 and 20x21, so both sizes keep being asked for
            // again, while picture 2 takes a new width on each round, from 20 to 24, and must be
            // scaled afresh each time.
            ASSERT_NE(cache.Get(1, picture, src, 20, 20 + frame % 2, 255, made).texture, nullptr);
            cache.NextFrame();
            ASSERT_NE(cache.Get(2, picture, src, 20 + frame, 20, 255, made).texture, nullptr);
            EXPECT_TRUE(made);
            cache.NextFrame();
            // The margin over the budget is the area by which the widest copy, 24x20, exceeds the
            // 20x20 one the budget is counted in: 480 against 400 pixels, or 20x4.
            EXPECT_LE(cache.Bytes(), 3 * copy + engine::SdlTextureStore::BytesOf(20, 4));
        }
        // The last round, frame 4, asked for this same 20x20 copy, so it is recent and must have
        // survived the newer copies of picture 2.
        cache.Get(1, picture, src, 20, 20, 255, made);
        EXPECT_FALSE(made) << "a copy in use stays";
        cache.Forget(1);
        cache.Get(1, picture, src, 20, 20, 255, made);
        EXPECT_TRUE(made) << "a forgotten picture is scaled again";
    }
    // Textures go before their renderer, and the renderer before its window.
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

// A panel box with rounded top corners only (a bottom sheet): square at the foot, round at the
// head, and a see-through one evenly tinted, no pixel of it drawn twice.
TEST_F(SdlRendererTest, APanelBoxRoundsOnlyTheCornersThatHaveARadius) {
    engine::ui::Panel panel;
    panel.SetSize({kSize, kSize});
    // The first box has a fractional left and width, yet the checks below want pure blue in column
    // 20. Its edge must therefore land on a whole pixel instead of being blended.
    auto doc = engine::ui::DocumentLoader::Parse(R"(<UI>
        <VisualElement style="position: absolute; left: 20.4px; top: 20px; width: 121.3px; height: 61px; background-color: #2060bf;
            border-top-left-radius: 20px; border-top-right-radius: 20px"/>
        <VisualElement style="position: absolute; left: 20px; top: 110px; width: 161px; height: 71px; background-color: rgba(255, 0, 0, 0.5);
            border-bottom-left-radius: 16px; border-top-right-radius: 8px"/></UI>)");
    ASSERT_TRUE(doc.errors.empty());
    // The root is moved into the panel, so doc.root is not to be used after this.
    panel.AddDocument(std::move(doc.root));
    panel.UpdateLayout();
    engine::ui::PanelRenderer drawing;
    const auto px = Draw({1, 1, 1, 1}, [&](engine::Renderer& r) { drawing.Draw(panel, r); });
    const Rgb blue{32, 96, 191};
    EXPECT_EQ(At(px, 21, 21), (Rgb{255, 255, 255})) << "top left, outside the arc";
    EXPECT_EQ(At(px, 140, 21), (Rgb{255, 255, 255})) << "top right, outside the arc";
    EXPECT_EQ(At(px, 20, 80), blue) << "bottom left, square";
    EXPECT_EQ(At(px, 140, 80), blue) << "bottom right, square";
    // One layer of half red over white leaves green at about 128; a second layer on the same pixel
    // would bring it to about 64.
    const Rgb pink = At(px, 100, 145);
    EXPECT_NEAR(pink[1], 128, 2);
    // Rows 110 and 180 are the box's first and last, and 145 its middle. Columns 40 to 169 miss
    // the bottom left arc, which ends before 36, and the top right one, which starts at 173.
    for (int x = 40; x < 170; ++x)   // clear of the arcs, across the quarters' seams
        for (int y : {110, 145, 180}) EXPECT_EQ(At(px, x, y), pink) << x << "," << y;
    EXPECT_EQ(At(px, 20, 180), (Rgb{255, 255, 255})) << "bottom left, outside the arc";
    EXPECT_EQ(At(px, 180, 180), pink) << "bottom right, square";
}

namespace {

TEST(SdlTextCacheTest, TextsThatChangeEveryFrameKeepItsPixelsBounded) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_NE(renderer, nullptr);
    {
        engine::SdlTextCache cache(renderer);
        // A large clock of a new time on every frame, as a run's timer shows: its pixels stop
        // growing once the old times go.
        std::size_t settled = 0, most = 0;
        int made = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            // The text differs on each frame, so no earlier texture can serve. Counting the
            // successes keeps the test from passing on a cache that renders nothing and so stays
            // small.
            made += cache.Get("Time " + std::to_string(frame), 160, true, 0xFFFFFF) != nullptr;
            // By frame 500 the cache should have reached its steady size, which becomes the
            // yardstick for the remaining frames.
            if (frame == 500) settled = cache.TextureBytes();
            most = std::max(most, cache.TextureBytes());
            cache.NextFrame();
        }
        EXPECT_EQ(made, 3000) << "the texts were rendered";
        EXPECT_GT(settled, 0u);
        // The quarter of slack leaves room for longer texts: from frame 1000 on, the number has
        // four digits where it had three at the yardstick, nine characters against eight.
        EXPECT_LE(most, settled + settled / 4) << "the texts' pixels kept growing";
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    // Fonts must be closed before SDL_ttf shuts down; the cache has already gone with the block
    // above.
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The pixels of a rendered text's texture, read back by copying it unblended onto the screen.
std::vector<std::uint32_t> TexturePixels(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h) {
    // Without blending, the texture's alpha does not mix the old screen into the result, so two
    // textures can be compared whatever was drawn before. The size must fit the window, as the
    // pixels are read back from its top left corner.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect where{0, 0, w, h};
    SDL_RenderCopy(renderer, texture, nullptr, &where);
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    SDL_RenderReadPixels(renderer, &where, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4);
    // The texture may belong to the cache, so it is put back to blending for its next use.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return px;
}

TEST(SdlTextCacheTest, TextsOfManySizesShareOneFontPerWeightAndLookAsAtTheirOwnSize) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(TTF_Init(), 0);
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 900, 160, SDL_WINDOW_HIDDEN);
    // A failed window gives a null renderer, so the one assertion below covers both.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    ASSERT_NE(renderer, nullptr);
    {
        engine::SdlTextCache cache(renderer);
        const std::string text = "Lumaro 럭키 ルマロ 42";
        // Back and forth between sizes, as the screens ask for them.
        for (const int size : {12, 57, 23, 90, 12, 41, 57}) {
            for (const bool bold : {false, true}) {
                // The reference is the same typeface opened directly at the wanted size. The test
                // needs these font files installed, and the index picks one face out of the
                // collection.
                TTF_Font* own = TTF_OpenFontIndex(bold ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
                                                       : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                                  size, 1);
                ASSERT_NE(own, nullptr);
                int w = 0, h = 0;
                TTF_SizeUTF8(own, text.c_str(), &w, &h);
                // The bold round measures a trailing space as well, so its width is compared with
                // ws and not with w, the width of the text drawn later.
                const engine::Vec2 measured = cache.Measure(text + (bold ? " " : ""), size, bold);
                int ws = 0;
                TTF_SizeUTF8(own, (text + (bold ? " " : "")).c_str(), &ws, nullptr);
                EXPECT_EQ(measured.x, static_cast<float>(ws)) << size << (bold ? " bold" : "");
                EXPECT_EQ(measured.y, static_cast<float>(h)) << size << (bold ? " bold" : "");

                // The size is added to the blue byte, giving each size its own colour. The
                // largest, 90, makes 0x40 + 90 = 154, which still fits the byte and does not carry
                // into green.
                const std::uint32_t rgb = 0x30C040u + static_cast<std::uint32_t>(size);
                const auto* rendered = cache.Get(text, size, bold, rgb);
                ASSERT_NE(rendered, nullptr);
                // The sizes are asserted first because the same w and h are used to read both
                // textures back below.
                ASSERT_EQ(rendered->w, w);
                ASSERT_EQ(rendered->h, h);
                SDL_Surface* expected =
                    TTF_RenderUTF8_Blended(own, text.c_str(), SDL_Color{0x30, 0xC0, static_cast<Uint8>(0x40 + size), 255});
                SDL_Texture* reference = SDL_CreateTextureFromSurface(renderer, expected);
                EXPECT_EQ(TexturePixels(renderer, rendered->texture, w, h), TexturePixels(renderer, reference, w, h))
                    << size << (bold ? " bold" : "");
                SDL_DestroyTexture(reference);
                SDL_FreeSurface(expected);
                TTF_CloseFont(own);
            }
        }
        // Seven rounds of sizes in two weights have gone through the cache by now, so a font kept
        // per size would show up as a count above 2.
        EXPECT_EQ(cache.FontsOpen(), 2) << "one font per weight, whatever the sizes";
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

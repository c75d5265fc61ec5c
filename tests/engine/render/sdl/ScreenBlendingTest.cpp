// See-through pictures blended onto the software renderer's screen by the screen blender, held to
// SDL's own drawing: the same frames drawn with and without it give the same pixels, whether a
// picture is drawn as it is, faded, tinted, scaled at rest or while its size changes, partly
// off the screen, under a clip or a draw area, streamed, or drawn into an off-screen target.
// (A fade that rests is drawn by SDL alone from a faded copy, of slightly other pixels: the fades
// here change every frame, as a fade does while it runs.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::Rect;
using engine::TextureId;

constexpr int kSize = 160;
constexpr int kFrames = 4;
constexpr Color kWhite{1, 1, 1, 1};

struct Pictures {
    TextureId art = 0;        // interface art, loaded whole
    TextureId streamed = 0;   // decoded when drawn
    TextureId target = 0;     // an off-screen target
};

struct BlendCase {
    const char* name;
    std::function<void(engine::Renderer&, const Pictures&, int frame)> draw;
};

class ScreenBlendingTest : public ::testing::TestWithParam<BlendCase> {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("lumaro-blend-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        path = (folder / "ramp.png").string();
        // Colour ramps under an alpha that runs from clear at the edges to opaque in the middle.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 48, 36, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 36; ++y)
            for (int x = 0; x < 48; ++x) {
                auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                const int edge = std::min({x, y, 47 - x, 35 - y});
                p[0] = static_cast<std::uint8_t>(x * 5);
                p[1] = static_cast<std::uint8_t>(y * 7);
                p[2] = static_cast<std::uint8_t>((x * 11 + y * 3) % 256);
                p[3] = static_cast<std::uint8_t>(std::min(255, edge * 40));
            }
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
    }
    void TearDown() override {
        eng.reset();
        fs::remove_all(folder);
    }

    // The case's frames drawn on a new engine, the screen as the last one left it.
    std::vector<std::uint8_t> Frames(bool blendOnScreen, const BlendCase& c) {
        eng.reset();
        engine::EngineOptions options;
        options.render = engine::RenderMode::Offscreen;
        options.width = options.height = kSize;
        options.blendOnScreen = blendOnScreen;
        eng = std::make_unique<engine::Engine>(options);
        engine::Renderer& r = eng->GetRenderer();
        blends = dynamic_cast<engine::SdlRenderer&>(r).BlendsOnScreen();
        Pictures p{r.LoadTexture(path), r.LoadPicture(path), r.CreateRenderTarget(60, 60)};
        EXPECT_TRUE(p.art && p.streamed && p.target);
        for (int frame = 0; frame < kFrames; ++frame) {
            r.BeginFrame();
            r.FillRect({0, 0, kSize, kSize}, {0.2f, 0.5f, 0.7f, 1});
            r.FillRect({0, 0, kSize / 2, kSize}, {0.9f, 0.8f, 0.1f, 1});
            c.draw(r, p, frame);
            r.SetDrawArea(std::nullopt);
            r.SetClipRect(std::nullopt);
            r.FinishPendingPictures();
            if (frame + 1 < kFrames) r.Present();
        }
        int w = 0, h = 0;
        return r.ReadPixels(w, h);
    }

    std::string path;
    fs::path folder;
    std::unique_ptr<engine::Engine> eng;
    bool blends = false;
};

TEST_P(ScreenBlendingTest, GivesThePixelsOfSdlsOwnDrawing) {
    const auto bySdl = Frames(false, GetParam());
    EXPECT_FALSE(blends);
    const auto blended = Frames(true, GetParam());
    ASSERT_TRUE(blends) << "the software renderer blends on its screen";
    ASSERT_EQ(bySdl.size(), blended.size());
    int differing = 0;
    for (std::size_t i = 0; i < bySdl.size(); i += 4)
        differing += bySdl[i] != blended[i] || bySdl[i + 1] != blended[i + 1] || bySdl[i + 2] != blended[i + 2];
    EXPECT_EQ(differing, 0);
}

// An opacity that changes every frame, as a fade's does: SDL alone would draw a picture whose
// opacity rests from a faded copy, of slightly other pixels.
Color Fading(int frame) { return {1, 1, 1, 0.2f + 0.15f * static_cast<float>(frame)}; }

const BlendCase kCases[] = {
    {"drawn_as_it_is", [](engine::Renderer& r, const Pictures& p, int) { r.DrawTexture(p.art, {20, 20, 48, 36}, kWhite, {}, 0); }},
    {"faded_as_drawn",
     [](engine::Renderer& r, const Pictures& p, int frame) { r.DrawTexture(p.art, {60, 30, 48, 36}, Fading(frame), {}, 0); }},
    {"tinted_and_faded",
     [](engine::Renderer& r, const Pictures& p, int) { r.DrawTexture(p.art, {50, 70, 48, 36}, {0.8f, 0.4f, 1, 0.6f}, {}, 0); }},
    {"scaled_at_rest",
     [](engine::Renderer& r, const Pictures& p, int frame) {
         r.DrawTexture(p.art, {10, 10, 130, 97}, kWhite, {}, 0);
         r.DrawTexture(p.art, {30, 60, 100, 75}, Fading(frame), {}, 0);
     }},
    {"scaled_while_it_grows",
     [](engine::Renderer& r, const Pictures& p, int frame) {
         const float w = 30.0f + 17 * frame;
         r.DrawTexture(p.art, {40, 40, w, w * 0.75f}, {1, 1, 1, 0.7f}, {}, 0);
         r.DrawTexture(p.art, {5, 100, w * 0.6f, w * 0.45f}, kWhite, {}, 0);
     }},
    {"growing_over_the_screens_edges",
     [](engine::Renderer& r, const Pictures& p, int frame) {
         const float w = 120.0f + 9 * frame;
         r.DrawTexture(p.art, {-30, 110, w, w * 0.75f}, {1, 1, 1, 0.5f}, {}, 0);
         r.DrawTexture(p.art, {kSize - 40.0f, -20, 48, 36}, kWhite, {}, 0);
     }},
    {"a_part_of_it",
     [](engine::Renderer& r, const Pictures& p, int frame) {
         r.DrawTexture(p.art, {30, 30, 20, 30}, Fading(frame), Rect{10, 3, 20, 30}, 0);
     }},
    {"under_a_clip",
     [](engine::Renderer& r, const Pictures& p, int frame) {
         r.SetClipRect(Rect{30, 25, 55, 50});
         r.DrawTexture(p.art, {20, 20, 48, 36}, Fading(frame), {}, 0);
         r.DrawTexture(p.art, {40, 40, 96, 72}, kWhite, {}, 0);
     }},
    {"within_a_draw_area",
     [](engine::Renderer& r, const Pictures& p, int frame) {
         r.SetDrawArea(Rect{0, 40, 100, 60});
         r.DrawTexture(p.art, {20, 20, 96, 72}, Fading(frame), {}, 0);
     }},
    {"streamed",
     [](engine::Renderer& r, const Pictures& p, int frame) { r.DrawTexture(p.streamed, {70, 60, 48, 36}, Fading(frame), {}, 0); }},
    {"through_an_off_screen_target",
     [](engine::Renderer& r, const Pictures& p, int) {
         r.SetRenderTarget(p.target);
         r.Clear({0, 0, 0, 0});
         r.DrawTexture(p.art, {5, 5, 48, 36}, {1, 1, 1, 0.5f}, {}, 0);
         r.SetRenderTarget(0);
         r.DrawTexture(p.target, {80, 80, 60, 60}, kWhite, {}, 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Draws, ScreenBlendingTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Pictures loaded with LoadPicture, on the off-screen software renderer: decoded on the worker
// thread when first drawn, shown on a later frame exactly as a picture loaded at once, held
// within the budget (least recently drawn out first, never one drawn this frame), a corrupt
// file blank with one log line, and an engine that goes with decodes still queued.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "engine/render/sdl/SdlTextureStore.h"
#include "support/LogCheck.h"

namespace {

namespace fs = std::filesystem;
using engine::Color;
using engine::TextureId;

constexpr int kSize = 120;
constexpr Color kWhite{1, 1, 1, 1};

class PictureStreamingTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("lumaro-pictures-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override {
        eng.reset();
        fs::remove_all(folder);
    }
    void Start(std::size_t budget = std::size_t{96} << 20) {
        engine::EngineOptions options;
        options.render = engine::RenderMode::Offscreen;
        options.width = options.height = kSize;
        options.pictureBudgetBytes = budget;
        eng = std::make_unique<engine::Engine>(options);
    }
    engine::Renderer& R() { return eng->GetRenderer(); }

    // A picture file of w x h opaque pixels: a colour ramp that differs with `seed`.
    std::string Picture(const std::string& name, int w, int h, int seed = 0, bool jpeg = false) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                auto* p = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                p[0] = static_cast<std::uint8_t>(x * 255 / w);
                p[1] = static_cast<std::uint8_t>(y * 255 / h);
                p[2] = static_cast<std::uint8_t>(40 + seed * 20);
                p[3] = 255;
            }
        const std::string path = (folder / (name + (jpeg ? ".jpg" : ".png"))).string();
        if (jpeg) IMG_SaveJPG(s, path.c_str(), 90);
        else IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }

    // One frame straight on the renderer: a black screen, then `draw`; the pixels read back.
    std::vector<std::uint8_t> Frame(const std::function<void(engine::Renderer&)>& draw) {
        R().BeginFrame();
        draw(R());
        int w = 0, h = 0;
        auto pixels = R().ReadPixels(w, h);
        R().Present();
        return pixels;
    }
    // True when the pixel at (x, y) is not the black of the cleared screen.
    static bool Painted(const std::vector<std::uint8_t>& px, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
        return px[i] + px[i + 1] + px[i + 2] > 0;
    }

    std::unique_ptr<engine::Engine> eng;
    fs::path folder;
};

TEST_F(PictureStreamingTest, APictureShowsOnALaterFrameAsIfLoadedAtOnce) {
    Start();
    for (bool jpeg : {false, true}) {
        const std::string file = Picture("ramp", 300, 200, 1, jpeg);
        const TextureId atOnce = R().LoadTexture(file);
        const TextureId streamed = R().LoadPicture(file);
        ASSERT_NE(streamed, 0u);
        EXPECT_EQ(R().GetTextureSize(streamed).width, 300) << "the size is known before any decode";
        EXPECT_EQ(R().GetTextureSize(streamed).height, 200);
        EXPECT_FALSE(R().IsOpaque(streamed)) << "nothing hides what is under it before it can be drawn";

        const engine::Rect where{10, 20, 97, 61};
        const auto wanted = Frame([&](engine::Renderer& r) { r.DrawTexture(atOnce, where, kWhite, std::nullopt, 0); });
        const auto first = Frame([&](engine::Renderer& r) { r.DrawTexture(streamed, where, kWhite, std::nullopt, 0); });
        EXPECT_FALSE(Painted(first, 50, 50)) << "the first frame draws nothing";
        EXPECT_EQ(R().Pictures().pending, 1);
        R().FinishPendingPictures();
        EXPECT_EQ(R().Pictures().pending, 0);
        EXPECT_TRUE(R().IsOpaque(streamed));
        const auto later = Frame([&](engine::Renderer& r) { r.DrawTexture(streamed, where, kWhite, std::nullopt, 0); });
        EXPECT_TRUE(later == wanted) << (jpeg ? "jpeg" : "png") << ": the same smooth scaling as a picture loaded at once";
    }
}

TEST_F(PictureStreamingTest, AFinishedDecodeMakesTheFrameLoopDrawAgain) {
    Start();
    const TextureId picture = R().LoadPicture(Picture("ramp", 200, 200));
    ASSERT_NE(picture, 0u);
    auto hook = eng->AddRenderHook(0, [&](engine::Renderer& r) { r.DrawTexture(picture, {0, 0, 60, 60}, kWhite, std::nullopt, 0); });
    eng->Step(1.0f / 60);
    const int drawn = eng->FramesDrawn();
    int w = 0, h = 0;
    EXPECT_FALSE(Painted(R().ReadPixels(w, h), 30, 30));
    // The drawing stays the same; only the decode's arrival can bring another frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (eng->FramesDrawn() == drawn && std::chrono::steady_clock::now() < deadline) {
        eng->Step(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(eng->FramesDrawn(), drawn + 1);
    EXPECT_TRUE(Painted(R().ReadPixels(w, h), 30, 30));
    for (int i = 0; i < 5; ++i) eng->Step(1.0f / 60);
    EXPECT_EQ(eng->FramesDrawn(), drawn + 1) << "and then it is idle again";
}

TEST_F(PictureStreamingTest, TheBudgetDropsTheLeastRecentlyDrawnButNeverOneOfThisFrame) {
    constexpr int kSide = 40;
    constexpr std::size_t kOne = kSide * kSide * 4;
    Start(3 * engine::SdlTextureStore::BytesOf(kSide, kSide));
    std::vector<TextureId> pictures;
    for (int i = 0; i < 6; ++i) pictures.push_back(R().LoadPicture(Picture("p" + std::to_string(i), 90, 90, i)));
    auto draw = [&](std::vector<int> which) {
        return Frame([&](engine::Renderer& r) {
            for (std::size_t k = 0; k < which.size(); ++k)
                r.DrawTexture(pictures[which[k]], {static_cast<float>(k % 3) * kSide, static_cast<float>(k / 3) * kSide, kSide, kSide},
                              kWhite, std::nullopt, 0);
        });
    };
    // Shown now: no decode asked for, and something on screen.
    auto held = [&](int i) {
        const auto px = draw({i});
        const bool shown = Painted(px, kSide / 2, kSide / 2) && R().Pictures().pending == 0;
        R().FinishPendingPictures();
        return shown;
    };
    for (int i : {0, 1, 2}) {
        draw({i});
        R().FinishPendingPictures();
    }
    EXPECT_LE(R().Pictures().bytes, 3 * kOne + 1024);
    EXPECT_TRUE(held(0));   // 0 is drawn again: 1 is now the least recent
    draw({3});
    R().FinishPendingPictures();
    draw({3});
    EXPECT_LE(R().Pictures().bytes, 3 * kOne);
    EXPECT_TRUE(held(0));
    EXPECT_TRUE(held(2));
    EXPECT_FALSE(held(1)) << "the least recently drawn went";

    // Five at once are more than the budget: all of them stay while they are drawn.
    draw({0, 1, 2, 3, 4});
    R().FinishPendingPictures();
    const auto all = draw({0, 1, 2, 3, 4});
    EXPECT_EQ(R().Pictures().pending, 0);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(Painted(all, (k % 3) * kSide + kSide / 2, (k / 3) * kSide + kSide / 2)) << k;
    draw({5});
    R().FinishPendingPictures();
    draw({5});
    EXPECT_LE(R().Pictures().bytes, 3 * kOne) << "once they are no longer drawn";
    EXPECT_GE(R().Pictures().peakBytes, 5 * kOne);
}

TEST_F(PictureStreamingTest, ACorruptFileLogsOnceAndDrawsNothing) {
    Start();
    const std::string file = Picture("broken", 64, 64);
    {
        // The header stays readable; the chunks after it are garbage.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(60);
        const std::string junk(200, '\x5a');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    const std::string notAPicture = (folder / "text.png").string();
    std::ofstream(notAPicture) << "hello";
    engine::Log::Capture log;
    testsupport::ExpectLog expectBlank(engine::LogLevel::Warning, "broken.png (its chunks run past the end of the file); it stays blank", 1);
    // A file that is no picture at all is refused at once, by its bytes; a missing one says nothing.
    testsupport::ExpectLog expectRefused(engine::LogLevel::Warning, "text.png is refused: it is neither a PNG nor a JPEG file", 1);
    EXPECT_EQ(R().LoadPicture(notAPicture), 0u);
    EXPECT_EQ(R().LoadPicture((folder / "missing.jpg").string()), 0u);
    const TextureId broken = R().LoadPicture(file);
    ASSERT_NE(broken, 0u);
    for (int i = 0; i < 4; ++i) {
        const auto px = Frame([&](engine::Renderer& r) { r.DrawTexture(broken, {0, 0, 50, 50}, kWhite, std::nullopt, 0); });
        EXPECT_FALSE(Painted(px, 25, 25));
        R().FinishPendingPictures();
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
    EXPECT_TRUE(log.Contains("broken.png"));
    EXPECT_EQ(R().Pictures().pending, 0);
}

TEST_F(PictureStreamingTest, TheEngineGoesWithDecodesStillQueued) {
    Start();
    std::vector<TextureId> pictures;
    for (int i = 0; i < 12; ++i) pictures.push_back(R().LoadPicture(Picture("big" + std::to_string(i), 700, 700, i)));
    Frame([&](engine::Renderer& r) {
        for (std::size_t i = 0; i < pictures.size(); ++i)
            r.DrawTexture(pictures[i], {static_cast<float>(i), 0, 100, 100}, kWhite, std::nullopt, 0);
    });
    EXPECT_GT(R().Pictures().pending, 0);
    R().DestroyTexture(pictures[0]);   // a picture that goes while it is being decoded
    eng.reset();                       // joins the worker, frees what it made
    Start();
    const TextureId again = R().LoadPicture(Picture("big0", 700, 700));
    Frame([&](engine::Renderer& r) { r.DrawTexture(again, {0, 0, 100, 100}, kWhite, std::nullopt, 0); });
    R().FinishPendingPictures();
    const auto px = Frame([&](engine::Renderer& r) { r.DrawTexture(again, {0, 0, 100, 100}, kWhite, std::nullopt, 0); });
    EXPECT_TRUE(Painted(px, 50, 50)) << "a new engine decodes afresh";
}

TEST_F(PictureStreamingTest, WithoutStreamingAPictureIsDecodedAtOnceAndKept) {
    engine::EngineOptions options;
    options.render = engine::RenderMode::Offscreen;
    options.width = options.height = kSize;
    options.streamPictures = false;
    eng = std::make_unique<engine::Engine>(options);
    const TextureId picture = R().LoadPicture(Picture("ramp", 100, 50));
    EXPECT_EQ(R().Pictures().bytes, 100u * 50 * 4);
    const auto px = Frame([&](engine::Renderer& r) { r.DrawTexture(picture, {0, 0, 100, 50}, kWhite, std::nullopt, 0); });
    EXPECT_TRUE(Painted(px, 50, 25));
    EXPECT_EQ(R().Pictures().pending, 0);
}

}  // namespace

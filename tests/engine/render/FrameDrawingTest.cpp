// The frame loop draws a frame only when what it would show differs from what the screen
// shows: an idle screen costs no drawing, and every kind of change reaches the screen on the
// next frame, with the off-screen software renderer's real pixels.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelSettings.h"
#include "engine/ui/UIDocument.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"
#include "engine/widget/Text.h"
#include "engine/widget/WidgetTweens.h"

namespace {

using engine::Color;
using engine::Engine;
using engine::Rect;
using Rgb = std::array<int, 3>;

// Each step advances the engine by this fixed time, so durations can be counted in frames: 0.5 s
// is 30 steps.
constexpr float kFrame = 1.0f / 60;

// The elements sit at fixed places that do not overlap, so a test can name the pixels where a
// change must show. The label starts empty and the picture without a source; .fade has a
// transition while .box changes at once.
constexpr const char* kLayout = R"(<UI>
  <Style>
    .box { position: absolute; left: 10px; top: 10px; width: 60px; height: 60px; background-color: #2060c0; }
    .box.on { background-color: #e02020; }
    .fade { position: absolute; left: 80px; top: 10px; width: 60px; height: 60px; background-color: #000000;
            transition: background-color 0.5s linear; }
    .fade.on { background-color: #ffffff; }
  </Style>
  <VisualElement name="box" class="box"/>
  <VisualElement name="fade" class="fade"/>
  <Label name="label" text="" style="position: absolute; left: 10px; top: 80px; width: 180px; height: 40px;
      color: #ffffff; font-size: 24px"/>
  <Image name="picture" style="position: absolute; left: 150px; top: 10px; width: 40px; height: 40px"/>
</UI>)";

class FrameDrawingTest : public ::testing::Test {
protected:
    // Also called by Fresh, so it sets each member that belongs to one engine. The engine comes
    // first because the objects, textures and frames below need it. The last step runs three
    // frames, so a test begins with a screen that has settled.
    void SetUp() override {
        engine::EngineOptions options;
        options.render = engine::RenderMode::Offscreen;
        options.width = 200;
        options.height = 200;
        options.partialFrames = partialFrames;
        eng = std::make_unique<Engine>(options);
        engine::ads::AdOverlay::Reset();
        doc = engine::GameObject::Create("ui")->AddComponent<engine::ui::UIDocument>(
            engine::ui::UIDocument::Source{kLayout}, 0.0f, std::make_shared<engine::ui::PanelSettings>());
        // A widget canvas under the interface: a picture at the bottom left, a text beside it.
        auto canvasObject = engine::GameObject::Create("canvas");
        canvasObject->AddComponent<engine::widget::Canvas>();
        // Canvas units count up from the bottom while pixels count down from the top. A bottom
        // edge at 10 and a height of 40 put this picture on rows 200 - 10 - 40 = 150 up to 190,
        // the rectangle the tests look at.
        widgetImage = Widget("image", canvasObject, {10, 10}, {60, 40})->AddComponent<engine::widget::Image>();
        widgetImage->SetColor({0.1f, 0.8f, 0.2f, 1});
        widgetText = Widget("text", canvasObject, {80, 10}, {110, 40})->AddComponent<engine::widget::Text>();
        widgetText->SetFontSize(24);
        // Textures belong to the renderer that made them, so these ids are made anew with each
        // engine.
        red = eng->GetRenderer().CreateTexture(1, 1, {255, 0, 0, 255});
        yellow = eng->GetRenderer().CreateTexture(1, 1, {255, 255, 0, 255});
        Picture()->SetSource(engine::ui::BackgroundImage::FromTexture(red));
        Frames(3);
    }
    // The overlay is reached through static functions, so an advert opened by one case would
    // otherwise carry over to the next. It is reset while the engine still exists.
    void TearDown() override {
        engine::ads::AdOverlay::Reset();
        eng.reset();
    }
    // A new engine with the same screen, for the next case of a table.
    void Fresh(bool partial = true) {
        // The old engine must be gone before SetUp builds the next, since assigning over it would
        // construct the new one while the old one still lived. References into the old renderer
        // and elements of the old document must not be used after this.
        TearDown();
        partialFrames = partial;
        SetUp();
    }
    // A picture file of w x h with smooth colour ramps and a see-through border, so that any
    // difference in how it is scaled shows.
    std::string RampPicture(int w, int h, bool seeThroughBorder = true) {
        // The name holds the size, the border and the process id, so different pictures, and test
        // processes running side by side, do not overwrite each other's files.
        const auto path = std::filesystem::temp_directory_path() /
                          ("lumaro-ramp-" + std::to_string(w) + "x" + std::to_string(h) + (seeThroughBorder ? "b" : "") +
                           "-" + std::to_string(::getpid()) + ".png");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Rows are stepped by the surface's pitch, which may be larger than the width
                // times four. RGBA32 means the bytes lie in the order red, green, blue, alpha on
                // any machine.
                auto* px = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                const bool border = seeThroughBorder && (x < 3 || y < 3 || x >= w - 3 || y >= h - 3);
                // Since x stays below w, the ramp never reaches 255: for a width of 96 the last
                // column gives 255 * 95 / 96 = 252.
                px[0] = static_cast<std::uint8_t>(255 * x / w);
                px[1] = static_cast<std::uint8_t>(255 * y / h);
                // Blue steps by 7 per column and 13 per row and wraps at 256, which adds sharp
                // jumps to the smooth ramps of the other channels.
                px[2] = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
                px[3] = border ? 96 : 255;
            }
        IMG_SavePNG(s, path.string().c_str());
        SDL_FreeSurface(s);
        pictures.push_back(path);
        return path.string();
    }
    void RemovePictures() {
        // A picture made twice with the same size and border is listed twice. Removing a file that
        // is already gone only returns false, so the second entry does no harm.
        for (const auto& p : pictures) std::filesystem::remove(p);
        pictures.clear();
    }

    // A widget with its bottom-left corner at `position` (canvas units: one per pixel, y up).
    static engine::Ref<engine::GameObject> Widget(const std::string& name, engine::Ref<engine::GameObject> parent,
                                                  engine::Vec2 position, engine::Vec2 size) {
        auto object = engine::GameObject::Create(name, parent);
        auto rt = object->AddComponent<engine::widget::RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return object;
    }
    // The name must exist in the layout, because the result is dereferenced. It is looked up on
    // each call, so it finds the current document after Fresh has replaced the last one.
    engine::ui::Element& Get(const char* name) { return *doc->RootElement()->Q(name); }
    engine::ui::Label* Label() { return doc->RootElement()->Q<engine::ui::Label>("label").Get(); }
    engine::ui::Image* Picture() { return doc->RootElement()->Q<engine::ui::Image>("picture").Get(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng->Step(kFrame);
    }
    // The screen's pixels as the last drawn frame left them.
    std::vector<std::uint8_t> Screen() {
        // ReadPixels fills in the size, which is dropped here: the screen is 200 x 200 in all
        // these tests.
        int w = 0, h = 0;
        return eng->GetRenderer().ReadPixels(w, h);
    }
    static Rgb At(const std::vector<std::uint8_t>& px, int x, int y) {
        // Four bytes per pixel and 200 pixels per row, counted from the top: pixel 40, 40 starts
        // at (40 * 200 + 40) * 4 = 32160. Alpha is left out.
        const std::size_t i = (static_cast<std::size_t>(y) * 200 + x) * 4;
        return {px[i], px[i + 1], px[i + 2]};
    }
    // The right and bottom edges are exclusive, and the rectangle must lie within the 200 x 200
    // screen because At does not check its range.
    static bool Differs(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, Rect r) {
        for (int y = static_cast<int>(r.y); y < r.y + r.h; ++y)
            for (int x = static_cast<int>(r.x); x < r.x + r.w; ++x)
                if (At(a, x, y) != At(b, x, y)) return true;
        return false;
    }

    // Read by SetUp when it makes the engine. Fresh changes it between the two calls, and other
    // tests keep the default.
    bool partialFrames = true;
    std::vector<std::filesystem::path> pictures;
    std::unique_ptr<Engine> eng;
    engine::Ref<engine::ui::UIDocument> doc;
    engine::Ref<engine::widget::Image> widgetImage;
    engine::Ref<engine::widget::Text> widgetText;
    engine::TextureId red = 0, yellow = 0;
};

TEST_F(FrameDrawingTest, AnIdleScreenIsNotDrawnAgain) {
    // The count is taken after the frames SetUp ran, so only drawing caused by the idle frames
    // could raise it.
    const int drawn = eng->FramesDrawn();
    const auto before = Screen();
    Frames(30);
    EXPECT_EQ(eng->FramesDrawn(), drawn);
    EXPECT_FALSE(Differs(before, Screen(), {0, 0, 200, 200})) << "the screen keeps the last frame";
}

TEST_F(FrameDrawingTest, EveryKindOfChangeIsDrawnOnTheNextFrameAndOnlyThen) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // For the narrowed box this is the strip it gives up, x from 40 to 70. For the moved
        // widget it spans both the old and the new place, x from 10 to 80.
        Rect where;   // screen pixels where the change shows
    };
    // The functions look up elements, widgets and textures when they run, not when the table is
    // built. They have to, as each case gets a new engine and document first.
    const std::vector<Case> cases = {
        {"a label's text", [&] { Label()->SetText("Hello 123"); }, {10, 80, 180, 40}},
        {"an element's class", [&] { Get("box").AddClass("on"); }, {10, 10, 60, 60}},
        {"an inline style", [&] { Get("box").Style().SetBackgroundColor({0, 1, 0, 1}); }, {10, 10, 60, 60}},
        {"a box resized", [&] { Get("box").Style().SetWidth(engine::ui::Length::Px(30)); }, {40, 10, 30, 60}},
        {"a picture swapped", [&] { Picture()->SetSource(engine::ui::BackgroundImage::FromTexture(yellow)); },
         {150, 10, 40, 40}},
        {"an element hidden", [&] { Get("box").Style().SetDisplay(engine::ui::Display::None); }, {10, 10, 60, 60}},
        {"a widget's colour", [&] { widgetImage->SetColor({0.9f, 0.9f, 0.1f, 1}); }, {10, 150, 60, 40}},
        {"a widget's text", [&] { widgetText->SetText("Widget"); }, {80, 150, 110, 40}},
        {"a widget moved", [&] { widgetImage->GetGameObject().GetComponent<engine::widget::RectTransform>()->SetAnchoredPosition({20, 10}); },
         {10, 150, 80, 40}},
        {"a widget's object switched off", [&] { widgetImage->GetGameObject().SetActive(false); }, {10, 150, 60, 40}},
    };
    for (const Case& c : cases) {
        Fresh();
        const auto before = Screen();
        const int drawn = eng->FramesDrawn();
        c.change();
        Frames(1);
        // One more drawn frame, not merely some: the count is checked again after five further
        // frames to show that the change did not leave the screen being redrawn.
        EXPECT_EQ(eng->FramesDrawn(), drawn + 1) << c.what;
        EXPECT_TRUE(Differs(before, Screen(), c.where)) << c.what << " shows";
        Frames(5);
        EXPECT_EQ(eng->FramesDrawn(), drawn + 1) << c.what << ": then idle again";
    }
}

TEST_F(FrameDrawingTest, AClassChangeShowsItsColourAtOnce) {
    Get("box").AddClass("on");
    Frames(1);
    // The point lies well inside the box, which spans 10 to 70, away from its edges. One frame is
    // enough because .box has no transition.
    EXPECT_EQ(At(Screen(), 40, 40), (Rgb{0xe0, 0x20, 0x20}));
}

TEST_F(FrameDrawingTest, AnimationsDrawEveryFrameWhileTheyRunAndNotAfter) {
    struct Case {
        const char* what;
        std::function<void()> start;
        // The duration times 60: 0.5 s gives 30 and 0.25 s gives 15.
        int runningFrames;   // frames of 1/60 s it moves for
    };
    const std::vector<Case> cases = {
        {"a style transition of 0.5 s", [&] { Get("fade").AddClass("on"); }, 30},
        {"a fade tween of 0.25 s", [&] { engine::widget::Fade(*widgetImage, 0.2f, 0.25f); }, 15},
        {"the advert overlay's countdown of 0.25 s", [&] { engine::ads::AdOverlay::Open("Test", 0.25f, [](bool) {}); }, 15},
    };
    for (const Case& c : cases) {
        Fresh();
        c.start();
        const int drawn = eng->FramesDrawn();
        // Stops two frames before the end, so the animation is still running. For the transition
        // that is 28 steps, of which at least 27 must have been drawn.
        Frames(c.runningFrames - 2);
        // A transition's clock starts on the frame after the change: one frame may look the same.
        EXPECT_GE(eng->FramesDrawn(), drawn + c.runningFrames - 3) << c.what << " draws while it runs";
        Frames(10);
        const int settled = eng->FramesDrawn();
        // For the transition 38 steps have run by now and at most 32 may have been drawn, so
        // drawing stopped within a couple of frames of the end. The ten frames after this must add
        // none.
        EXPECT_LE(settled, drawn + c.runningFrames + 2) << c.what;
        Frames(10);
        EXPECT_EQ(eng->FramesDrawn(), settled) << c.what << ": idle once it ended";
    }
}

TEST_F(FrameDrawingTest, AnInterfaceDrawnOffScreenReachesTheScreenAfterAChange) {
    // The interface drawn into a texture that a picture under it shows, as the main scene can:
    // the picture shows the texture before the frame draws into it.
    Fresh();
    // Made after Fresh, because the texture has to belong to the engine that is going to draw it.
    const engine::TextureId target = eng->GetRenderer().CreateRenderTarget(200, 200);
    auto panel = std::make_shared<engine::ui::PanelSettings>();
    panel->SetTargetTexture(target);
    auto offscreen = engine::GameObject::Create("offscreen")->AddComponent<engine::ui::UIDocument>(
        engine::ui::UIDocument::Source{R"(<UI><Label name="caption" text="" style="position: absolute; left: 10px;
            top: 130px; width: 180px; height: 40px; color: #ffff00; font-size: 24px"/></UI>)"},
        0.0f, panel);
    auto canvasObject = engine::GameObject::Create("texture canvas");
    canvasObject->AddComponent<engine::widget::Canvas>()->SetSortOrder(-10);
    auto shown = Widget("shown", canvasObject, {0, 0}, {200, 200})->AddComponent<engine::widget::RawImage>();
    shown->SetTexture(target);
    Frames(3);
    const auto before = Screen();
    const int drawn = eng->FramesDrawn();
    offscreen->RootElement()->Q<engine::ui::Label>("caption")->SetText("Off screen");
    // The first frame draws the picture from the old texture and then puts the new caption into
    // the texture. Only the second can show it, so a loop that went idle after one would leave the
    // old text standing.
    Frames(2);
    EXPECT_TRUE(Differs(before, Screen(), {10, 130, 180, 40}));
    Frames(5);
    EXPECT_EQ(eng->FramesDrawn(), drawn + 2) << "the change, one frame to show it, then idle";
}

TEST_F(FrameDrawingTest, ASceneLoadIsDrawn) {
    // Widget is a static function, so this builder needs no capture and does not depend on the
    // fixture when the engine calls it.
    eng->RegisterScene("Other", [] {
        auto object = engine::GameObject::Create("other");
        object->AddComponent<engine::widget::Canvas>();
        auto image = Widget("full", object, {0, 0}, {200, 200})->AddComponent<engine::widget::Image>();
        image->SetColor({1, 0.5f, 0, 1});
    });
    engine::SceneManager::LoadScene("Other");
    Frames(2);
    // The green of 0.5 comes out as 128, since 0.5 * 255 = 127.5 is rounded up.
    EXPECT_EQ(At(Screen(), 100, 100), (Rgb{255, 128, 0}));
}

TEST_F(FrameDrawingTest, TheScreenIsDrawnAgainWhenAskedOrWhenDrawnOutsideTheFrames) {
    const auto before = Screen();
    // The expected count goes up by one at each stage below, so a stage that draws twice or not at
    // all fails at its own check.
    int drawn = eng->FramesDrawn();
    eng->RequestRedraw();
    Frames(1);
    EXPECT_EQ(eng->FramesDrawn(), ++drawn) << "asked";
    EXPECT_FALSE(Differs(before, Screen(), {0, 0, 200, 200}));

    // An uncovered window reports itself through the window events the frame loop reads.
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    eng->Run(1);
    EXPECT_EQ(eng->FramesDrawn(), ++drawn) << "the window uncovered";

    // Someone drew straight onto the screen: the next frame puts the game's picture back.
    eng->GetRenderer().FillRect({0, 0, 200, 200}, {1, 0, 1, 1});
    // Drawing from outside is not counted as one of the engine's frames, so the count rises only
    // by the frame that restores the picture.
    eng->GetRenderer().Present();
    Frames(1);
    EXPECT_EQ(eng->FramesDrawn(), ++drawn) << "drawn over from outside";
    EXPECT_FALSE(Differs(before, Screen(), {0, 0, 200, 200}));
}

TEST_F(FrameDrawingTest, AScreenshotOfAnIdleScreenShowsIt) {
    Label()->SetText("Shot");
    Get("box").AddClass("on");
    // Enough frames for the two changes to be drawn and the screen to be idle, so the screenshot's
    // own frame has nothing new to show.
    Frames(20);
    const auto path = std::filesystem::temp_directory_path() / "lumaro-idle-shot.png";
    std::filesystem::remove(path);
    eng->Run(1, path.string());
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    // Brings the file's pixels into the byte order the screen is read in, whatever format the PNG
    // was loaded as, so At and Differs work on both.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    // Copied before the surface is freed. A row of 200 pixels at four bytes is 800 bytes, which is
    // the row length At expects.
    const std::vector<std::uint8_t> pixels(static_cast<std::uint8_t*>(shot->pixels),
                                           static_cast<std::uint8_t*>(shot->pixels) + shot->h * shot->pitch);
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
    EXPECT_EQ(At(pixels, 40, 40), (Rgb{0xe0, 0x20, 0x20}));
    EXPECT_FALSE(Differs(pixels, Screen(), {0, 0, 200, 200}));
}

TEST_F(FrameDrawingTest, AFrameDrawnOnlyWhereItChangedLooksLikeTheFrameDrawnWhole) {
    // Each case changes the scene before each of its frames; it runs once drawing frames only
    // where they changed and once drawing every frame whole, and every frame must match.
    const std::string ramp = RampPicture(96, 64);
    const std::string small = RampPicture(24, 20);
    // Looks the component up at each use, since every run of a case works on a new widget.
    auto rect = [&] { return widgetImage->GetGameObject().GetComponent<engine::widget::RectTransform>(); };
    struct Case {
        const char* what;
        int frames;
        // Called before each frame with its index from 0. Cases that need preparing do it at index
        // 0, so the frame that shows the preparation is compared too.
        std::function<void(int frame)> step;
    };
    const std::vector<Case> cases = {
        {"a label counting", 8, [&](int i) { Label()->SetText("Count " + std::to_string(i * 7)); }},
        {"a box growing under a label", 8,
         [&](int i) { Get("box").Style().SetWidth(engine::ui::Length::Px(20.0f + 9.0f * i)); }},
        {"a colour fading by style transition", 36, [&](int i) { if (i == 0) Get("fade").AddClass("on"); }},
        {"a picture sliding over a text", 10,
         [&](int i) {
             if (i == 0) widgetImage->SetSprite(ramp);
             rect()->SetAnchoredPosition({10.0f + 13.0f * i, 10.0f + 3.0f * i});
         }},
        {"a picture growing through a size tween, then still", 40,
         [&](int i) {
             if (i == 0) {
                 widgetImage->SetSprite(ramp);
                 rect()->SetSizeDelta({90, 60});
             }
             // The tween starts at frame 3 and takes 0.4 * 60 = 24 frames, so it ends near frame
             // 27 of 40. The remaining frames compare the picture at rest, after it has stopped
             // changing size.
             if (i == 3) engine::tween::Scale(widgetImage->GetTransform(), 0.4f, 0.4f);
         }},
        {"a see-through picture fading over others", 20,
         [&](int i) {
             if (i == 0) {
                 widgetImage->SetSprite(ramp);
                 rect()->SetSizeDelta({150, 80});
                 engine::widget::Fade(*widgetImage, 0.1f, 0.25f);
             }
         }},
        {"a picture in the interface swapped", 4,
         [&](int i) { Picture()->SetSource(engine::ui::BackgroundImage::FromTexture(i % 2 ? yellow : red)); }},
        {"an element hidden, then shown again", 6,
         [&](int i) { Get("box").Style().SetDisplay(i % 3 == 1 ? engine::ui::Display::None : engine::ui::Display::Flex); }},
        {"a widget switched off and on", 6, [&](int i) { widgetText->GetGameObject().SetActive(i % 2 == 0); }},
        {"a small picture stretched over the screen, fading while a label counts", 24,
         [&](int i) {
             if (i == 0) {
                 widgetImage->SetSprite(small);
                 rect()->SetAnchoredPosition({0, 0});
                 // The stretched picture covers the whole screen, so each new label text lies over
                 // it, and redrawing only that area means redrawing a part of a scaled picture.
                 // The fade lasts 18 of the 24 frames, so the last ones change the label alone.
                 rect()->SetSizeDelta({200, 200});
                 engine::widget::Fade(*widgetImage, 0.2f, 0.3f);
             }
             Label()->SetText("Fade " + std::to_string(i));
         }},
        {"a label counting over a texture made in code, scaled", 6,
         [&](int i) {
             if (i == 0) {
                 std::vector<std::uint8_t> rgba;
                 // Seven by three pixels, all opaque. The casts wrap at 256, so 7 * 37 = 259
                 // becomes 3, and neighbouring pixels differ strongly.
                 for (int p = 0; p < 7 * 3; ++p)
                     for (std::uint8_t v : {std::uint8_t(p * 37), std::uint8_t(255 - p * 11), std::uint8_t(p * 90), std::uint8_t(255)})
                         rgba.push_back(v);
                 // It covers rows 200 - 57 - 83 = 60 to 143, behind the label at 80 to 120.
                 // Neither 191 / 7 nor 83 / 3 is whole, so the edges between its pixels fall at
                 // uneven places, where a partial redraw could round differently.
                 auto under = Widget("under", widgetImage->GetTransform().Parent(), {3, 57}, {191, 83})
                                  ->AddComponent<engine::widget::RawImage>();
                 under->SetTexture(eng->GetRenderer().CreateTexture(7, 3, rgba));
             }
             // One letter more on each frame, so the changed area grows to the right across the
             // scaled texture.
             Label()->SetText(std::string(static_cast<std::size_t>(i + 1), 'W'));
         }},
    };
    for (const Case& c : cases) {
        // Indexed by the loop's flag: 1 holds the frames drawn in part, 0 those drawn whole.
        std::vector<std::vector<std::uint8_t>> frames[2];
        int drawnInPart = 0;
        for (const bool partial : {true, false}) {
            Fresh(partial);
            widgetText->SetText("Under");
            // The text above is drawn and settled before the first recorded frame, so both runs
            // start from the same screen.
            Frames(2);
            for (int i = 0; i < c.frames; ++i) {
                c.step(i);
                Frames(1);
                frames[partial].push_back(Screen());
            }
            // Has to be read here, as the next pass replaces the engine and its counter.
            if (partial) drawnInPart = eng->FramesDrawnInPart();
        }
        // Without this check the comparison would also pass if the engine drew whole frames in
        // both runs.
        EXPECT_GT(drawnInPart, 0) << c.what << ": drawn in part at least once";
        for (int i = 0; i < c.frames; ++i) {
            int differing = 0;
            // Steps one pixel at a time and compares red, green and blue, leaving alpha out.
            // Differing pixels are counted rather than stopping at the first, so a failure tells
            // how large the difference is.
            for (std::size_t p = 0; p < frames[0][i].size(); p += 4)
                differing += !std::equal(&frames[0][i][p], &frames[0][i][p] + 3, &frames[1][i][p]);
            EXPECT_EQ(differing, 0) << c.what << ", frame " << i << ": pixels unlike the whole frame's";
        }
    }
    RemovePictures();
}

TEST_F(FrameDrawingTest, APictureDrawnThroughASizeTweenMakesAHandfulOfScaledCopies) {
    struct Case {
        const char* what;
        float seconds;
        std::optional<engine::tween::EaseType> ease;
        std::uint64_t mostCopies;   // its slow end may hold a size still for a frame or two
    };
    const std::vector<Case> cases = {
        {"a second, eased", 1.0f, std::nullopt, 5},
        {"half a second, even", 0.5f, engine::tween::EaseType::Linear, 1},
    };
    const std::string ramp = RampPicture(120, 80);
    for (const Case& c : cases) {
        Fresh();
        // Taken anew for each case because Fresh replaces the renderer. The cast is to a
        // reference, so it throws if the engine uses another kind of renderer.
        auto& renderer = dynamic_cast<engine::SdlRenderer&>(eng->GetRenderer());
        widgetImage->SetSprite(ramp);
        widgetImage->GetGameObject().GetComponent<engine::widget::RectTransform>()->SetSizeDelta({100, 70});
        Frames(2);
        // Read after two frames at the starting size, so a copy made for that size is not charged
        // to the tween.
        const std::uint64_t before = renderer.ScaledCopiesMade();
        const int drawn = eng->FramesDrawn();
        auto tween = engine::tween::Scale(widgetImage->GetTransform(), 0.45f, c.seconds);
        // A case without an ease leaves the tween with the one it starts with.
        if (c.ease) tween.SetEase(*c.ease);
        const int frames = static_cast<int>(c.seconds * 60);
        // Ten frames beyond the tween's end, so the picture is at rest when the copies are counted
        // and the screen is read.
        Frames(frames + 10);
        EXPECT_GE(eng->FramesDrawn(), drawn + frames - 5) << c.what << ": the picture moves on every frame";
        // The even tween changes size on each frame, so its single allowed copy is the one for the
        // final size. Making one per size would give about 30 in half a second.
        EXPECT_LE(renderer.ScaledCopiesMade() - before, c.mostCopies) << c.what;
        const auto still = Screen();
        // At rest it is drawn from its smooth copy: as a picture shown at that size at once.
        Fresh();
        widgetImage->SetSprite(ramp);
        widgetImage->GetGameObject().GetComponent<engine::widget::RectTransform>()->SetSizeDelta({100, 70});
        // Sets the tween's end scale directly: 100 x 70 becomes 45 x 31.5. The whole screen must
        // match, so a picture left at a slightly different size or still drawn the moving way is
        // noticed.
        widgetImage->GetTransform().SetLocalScale({0.45f, 0.45f, 0.45f});
        Frames(2);
        EXPECT_FALSE(Differs(still, Screen(), {0, 0, 200, 200})) << c.what << ": at rest";
    }
    RemovePictures();
}

TEST_F(FrameDrawingTest, APictureAtRestHalfSeeThroughShowsWhatIsUnderIt) {
    struct Case {
        const char* what;
        bool seeThroughBorder;
        // The scaled cases use 45 x 30, three quarters of the picture's size on both axes, so its
        // shape is kept.
        engine::Vec2 size;   // its own is 60 x 40
    };
    const std::vector<Case> cases = {
        {"an opaque picture at its size", false, {60, 40}},
        {"an opaque picture scaled", false, {45, 30}},
        {"a picture with see-through edges at its size", true, {60, 40}},
        {"a picture with see-through edges scaled", true, {45, 30}},
    };
    for (const Case& c : cases) {
        Fresh();
        const std::string ramp = RampPicture(60, 40, c.seeThroughBorder);
        widgetImage->SetSprite(ramp);
        widgetImage->GetGameObject().GetComponent<engine::widget::RectTransform>()->SetSizeDelta(c.size);
        // White leaves the picture's own colours as they are, in place of the green SetUp gave
        // this widget.
        widgetImage->SetColor({1, 1, 1, 1});
        Frames(3);
        // The widget's lower left corner is at 10, 190 on the screen. At 60 x 40 it covers rows
        // 150 to 190 and at 45 x 30 rows 160 to 190, so this point is inside both and clear of the
        // three-pixel border.
        const Rgb whole = At(Screen(), 30, 170);
        widgetImage->SetColor({1, 1, 1, 0.5f});
        Frames(4);   // long at rest: drawn the way a still picture is
        const Rgb half = At(Screen(), 30, 170);
        // Half of the picture over black is half its value, so a channel of 200 should read about
        // 100. The margin of 2.5 allows for rounding in scaling and blending.
        for (int k = 0; k < 3; ++k)   // over the black the screen is cleared to
            EXPECT_NEAR(half[k], whole[k] / 2.0, 2.5) << c.what << ", channel " << k;
    }
    RemovePictures();
}

}  // namespace

/*
 * Runs UIDocument components inside a whole engine, from markup to clicks, measured text and drawn
 * pixels. A document builds its tree from a Source or a file path and attaches it to the panel of
 * the PanelSettings it is given, so documents with the same settings stack in one panel. Engine
 * steps then deliver input and lay the tree out, which is why layout is read after a step. The
 * drawing test also renders through the settings itself and reads the pixels back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextMeasure.h"
#include "engine/ui/UIDocument.h"
#include "support/LogCheck.h"

using namespace engine::ui;

namespace {

// The 200px height keeps the pointer at y = 50 well inside the button.
const char* kMain = R"(<UI><Style>.tab { background-color: #202020; } .tab.button-selected { background-color: #ffcc00; }</Style>
    <Button name="play" class="tab" style="height: 200px"><Label name="caption" text="PLAY"/></Button></UI>)";

TEST(UIDocument, LoadsAttachesAndTakesEngineInput) {
    engine::Engine eng{engine::EngineOptions{}};
    auto settings = std::make_shared<PanelSettings>();
    auto main = engine::GameObject::Create("main")->AddComponent<UIDocument>(UIDocument::Source{kMain}, 0.0f, settings);
    // The larger order, 5 against 0, puts this full-height document on top. Its root and its child
    // both ignore picking, so the click has to pass through two elements to reach the button.
    auto overlay = engine::GameObject::Create("toast")->AddComponent<UIDocument>(
        UIDocument::Source{R"(<UI picking-mode="ignore"><VisualElement picking-mode="ignore" style="height: 100%"/></UI>)"}, 5.0f, settings);
    ASSERT_TRUE(main->RootElement());
    EXPECT_TRUE(main->RootElement()->IsAttached());
    EXPECT_EQ(settings->GetPanel().Documents().size(), 2u);
    int clicks = 0;
    auto click = main->RootElement()->Q<Button>("play")->OnClicked([&] { ++clicks; });
    // Lays the button out before any pointer event, as a hit needs its rectangle.
    eng.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(main->RootElement()->Layout().w, 1080) << "the panel takes the screen size";
    engine::Input::InjectPointerDown(100, 50);
    eng.Step(1.0f / 60);
    engine::Input::InjectPointerUp(100, 50);
    eng.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1) << "through the ignore layer on top";
    // Disabling the component detaches its tree; enabling attaches the same tree again.
    main->SetEnabled(false);
    EXPECT_FALSE(main->RootElement()->IsAttached());
    main->SetEnabled(true);
    EXPECT_TRUE(main->RootElement()->IsAttached());
    engine::GameObject::Destroy(main->GetGameObject().Self());
    eng.Step(1.0f / 60);
    // Counted after a step, by which time the destroyed object's document has left the shared
    // panel and the overlay's remains.
    EXPECT_EQ(settings->GetPanel().Documents().size(), 1u);
}

TEST(UIDocument, MissingLayoutFileLoadsEmptyAndReports) {
    engine::Engine eng{engine::EngineOptions{}};
    // Set up before the component is added, because the file is read, and the error logged, during
    // AddComponent.
    testsupport::ExpectLog expectUnreadable(engine::LogLevel::Error, "Layout /nonexistent/layout.xml: cannot be read", 1);
    auto doc = engine::GameObject::Create("d")->AddComponent<UIDocument>(std::string("/nonexistent/layout.xml"));
    // A failed load still yields a root, so the tree can be queried and stepped as usual, and the
    // reason is kept in LoadErrors.
    ASSERT_TRUE(doc->RootElement());
    ASSERT_FALSE(doc->LoadErrors().empty());
    EXPECT_NE(doc->LoadErrors()[0].find("/nonexistent/layout.xml"), std::string::npos);
    eng.Step(1.0f / 60);
}

// Text is laid out as the running engine's renderer measures it, at the pixel size it is drawn
// at, through the measure the loop hands the world.
TEST(UIDocument, TextIsMeasuredAsTheRunningWorldsScreenDrawsIt) {
    engine::Engine eng{engine::EngineOptions{}};  // 1080 x 1920 on the null renderer
    auto settings = std::make_shared<PanelSettings>();
    settings->SetScaleMode(ScaleMode::ScaleWithScreenSize);
    settings->SetReferenceResolution({540, 960});  // two pixels a panel unit
    // In a row the label is as wide as its own text rather than stretched across the panel, so its
    // width shows what was measured.
    auto doc = engine::GameObject::Create("d")->AddComponent<UIDocument>(
        UIDocument::Source{R"(<UI><VisualElement style="flex-direction: row"><Label name="t" text="Hello" style="font-size: 20px"/></VisualElement></UI>)"},
        0.0f, settings);
    eng.Step(1.0f / 60);
    auto label = doc->RootElement()->Q<Label>("t");
    ASSERT_TRUE(label);
    // The text is drawn at 20 * 2 = 40 pixels, and the measured width is halved to get back to
    // panel units.
    EXPECT_FLOAT_EQ(label->Layout().w, eng.GetRenderer().MeasureText("Hello", 40, false).x / 2);
    EXPECT_NE(label->Layout().w, EstimateTextSize("Hello", 20, false).x) << "not the estimate";

    std::vector<float> asked;
    // Answers with a fixed size and notes the pixel sizes asked for, which shows that layout goes
    // through this function.
    eng.screen.measureText = [&](std::string_view, float pixelSize, bool) {
        asked.push_back(pixelSize);
        return engine::Vec2{100, 50};
    };
    // Makes the next step measure again through the new function: 100 pixels at two a unit is a
    // width of 50.
    settings->GetPanel().RemeasureTexts();
    eng.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(label->Layout().w, 50);
    ASSERT_FALSE(asked.empty());
    EXPECT_FLOAT_EQ(asked.back(), 40);
}

// Draws a coloured panel, a Korean label and a button with the SDL software renderer.
TEST(UIRender, PanelLabelAndButtonReachThePixels) {
    // Set before the engine exists, since SDL picks its drivers when it starts. The last argument,
    // 0, keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
    engine::EngineOptions options;
    options.render = engine::RenderMode::Offscreen;
    options.width = 320;
    options.height = 240;
    engine::Engine eng{options};
    auto settings = std::make_shared<PanelSettings>();
    auto doc = engine::GameObject::Create("ui")->AddComponent<UIDocument>(UIDocument::Source{R"(<UI>
        <VisualElement name="panel" style="position: absolute; left: 10px; top: 10px; width: 200px; height: 100px;
            background-color: #2060c0; border-radius: 8px; padding: 10px">
          <Label name="title" text="안녕하세요 Hello" style="color: #ffffff; font-size: 20px"/>
        </VisualElement>
        <Button name="ok" text="확인" style="position: absolute; left: 40px; top: 150px; width: 120px; height: 50px;
            background-color: #30b040; border-width: 2px; border-color: #000000; color: #ffffff; text-align: middle-center"/>
      </UI>)"}, 0.0f, settings);
    eng.Step(1.0f / 60);
    auto& r = eng.GetRenderer();
    // Draws by hand onto a frame cleared to black, so any other colour read back comes from this
    // document.
    r.BeginFrame();
    r.Clear({0, 0, 0, 1});
    settings->Render(1000, r);
    int w = 0, h = 0;
    const auto px = r.ReadPixels(w, h);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
    // Four bytes a pixel, rows from the top without padding: (180, 90) starts at byte (90 * 320 +
    // 180) * 4 = 115920. Alpha is left out.
    auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
        return std::array<int, 3>{px[i], px[i + 1], px[i + 2]};
    };
    // Inside the panel, which covers 10 to 210 across and 10 to 110 down, but below the title and
    // clear of the rounded corners.
    EXPECT_EQ(at(180, 90), (std::array<int, 3>{0x20, 0x60, 0xc0})) << "the panel's colour";
    EXPECT_EQ(at(150, 160), (std::array<int, 3>{0x30, 0xb0, 0x40})) << "the button's colour";
    // The border is two pixels wide from x = 40, so 41 is its inner column.
    EXPECT_EQ(at(41, 175), (std::array<int, 3>{0, 0, 0})) << "the button's border";
    EXPECT_EQ(at(300, 20), (std::array<int, 3>{0, 0, 0})) << "nothing outside";
    // The title's text puts some light pixels inside the panel's content box.
    int light = 0;
    // The box starts at 10 + 10 of padding and ends at 210 - 10 = 200. The panel's own red is
    // 0x20, so red above 200 can only come from glyphs.
    for (int y = 20; y < 50; ++y)
        for (int x = 20; x < 200; ++x)
            if (at(x, y)[0] > 200 && at(x, y)[1] > 200) ++light;
    EXPECT_GT(light, 20) << "the label's glyphs";
    const auto png = std::filesystem::temp_directory_path() / "ui_render_test.png";
    EXPECT_TRUE(r.SavePNG(png.string()));
    EXPECT_GT(std::filesystem::file_size(png), 100u);
    // Off-screen: the same panel drawn into a texture leaves the screen untouched.
    const engine::TextureId target = r.CreateRenderTarget(320, 240);
    settings->SetTargetTexture(target);
    r.BeginFrame();
    r.Clear({0, 0, 0, 1});
    settings->Render(1001, r);
    const auto screen = r.ReadPixels(w, h);
    EXPECT_EQ(screen[(150 * 320 + 160) * 4 + 1], 0) << "drawn into the texture, not the screen";
    // ReadPixels reads the target that is set, so the texture is bound for this one read.
    r.SetRenderTarget(target);
    const auto tex = r.ReadPixels(w, h);
    r.SetRenderTarget(0);
    ASSERT_FALSE(tex.empty());
    // The + 1 picks the green byte at (150, 160), on the button, whose colour has 0xb0 there.
    EXPECT_EQ(tex[(160 * 320 + 150) * 4 + 1], 0xb0);
}

}  // namespace

/*
 * Checks the arithmetic that fits a game screen into a window, scales a reference layout to a
 * screen and places a picture in a box. The screen keeps a shape between 9:21 and 3:4 and is
 * centred in the window, with bars around it where the shapes differ. One test goes through a live
 * engine to see that a new window size reaches Screen. The table rows carry names that are used as
 * trace messages, so a failure tells which row broke.
 */
#include "engine/core/ScreenFit.h"

#include <gtest/gtest.h>

#include "engine/core/ImageFit.h"
#include "engine/core/Screen.h"
#include "engine/loop/Engine.h"

namespace {

void ExpectRect(engine::Rect a, engine::Rect e) {
    EXPECT_NEAR(a.x, e.x, 0.01f);
    EXPECT_NEAR(a.y, e.y, 0.01f);
    EXPECT_NEAR(a.w, e.w, 0.01f);
    EXPECT_NEAR(a.h, e.h, 0.01f);
}

TEST(ScreenFit, WindowsOfEveryShape) {
    struct Case {
        const char* name;
        int windowW, windowH;
        engine::Rect viewport;
    } cases[] = {
        {"a 9:16 phone window is the whole screen", 540, 960, {0, 0, 540, 960}},
        {"9:21 is the narrowest shape laid out", 900, 2100, {0, 0, 900, 2100}},
        {"3:4 is the widest", 1536, 2048, {0, 0, 1536, 2048}},
        {"a landscape window shows a 3:4 screen between bars", 1600, 900, {462, 0, 675, 900}},
        {"a square window too", 1000, 1000, {125, 0, 750, 1000}},
        {"a very tall window shows 9:21 with bars above and below", 900, 3000, {0, 450, 900, 2100}},
        {"no window, no screen", 0, 900, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // For 1600 by 900 the width is 900 * 3 / 4 = 675, and half of the remaining 925 is cut to
        // the whole pixel 462. For 900 by 3000 the height is 900 * 21 / 9 = 2100, with 450 above
        // and below.
        const engine::ScreenFit fit = engine::FitScreenToWindow(c.windowW, c.windowH);
        EXPECT_EQ(fit.width, static_cast<int>(c.viewport.w));
        EXPECT_EQ(fit.height, static_cast<int>(c.viewport.h));
        ExpectRect(fit.viewport, c.viewport);
    }
}

TEST(ScreenFit, ReferenceScaleByMatchMode) {
    using engine::ScreenMatch;
    const engine::Vec2 ref{1080, 1920};
    struct Case {
        const char* name;
        engine::Vec2 screen;
        ScreenMatch match;
        float blend, scale;
    } cases[] = {
        {"width", {1080, 2400}, ScreenMatch::WidthOrHeight, 0, 1},
        {"height", {1080, 2400}, ScreenMatch::WidthOrHeight, 1, 1.25f},
        {"half way is the geometric mean", {1080, 2400}, ScreenMatch::WidthOrHeight, 0.5f, 1.118034f},
        {"expand takes the smaller ratio: a tall phone keeps 1080 units across", {1080, 2400}, ScreenMatch::Expand, 0, 1},
        {"expand on a tablet keeps 1920 units high", {1536, 2048}, ScreenMatch::Expand, 0, 2048.0f / 1920},
        {"shrink takes the larger ratio", {1536, 2048}, ScreenMatch::Shrink, 0, 1536.0f / 1080},
        {"a screen without size", {0, 0}, ScreenMatch::Expand, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At 1080 by 2400 the ratios to the reference are 1 across and 1.25 up, so a blend of 0.5
        // gives the square root of 1.25. At 1536 by 2048 they are about 1.422 and 1.067, of which
        // Shrink takes the first and Expand the second. A screen of zero size falls back to 1.
        EXPECT_NEAR(engine::ReferenceScale(c.screen, ref, c.match, c.blend), c.scale, 1e-4f);
    }
}

TEST(ScreenFit, TheScreenFollowsTheWindow) {
    engine::Engine engine(engine::EngineOptions{});
    engine::Screen::SetSafeArea({0, 80, 1080, 1800});
    engine.ApplyWindowSize(1600, 900);
    EXPECT_EQ(engine::Screen::Width(), 675);
    EXPECT_EQ(engine::Screen::Height(), 900);
    // A desktop window has no notch: the old safe area would not fit the new screen anyway.
    ExpectRect(engine::Screen::SafeArea(), {0, 0, 675, 900});
    // 450 / 900 is 0.5, between 9:21 and 3:4, so the whole window is used.
    engine.ApplyWindowSize(450, 900);
    EXPECT_EQ(engine::Screen::Width(), 450);
    EXPECT_EQ(engine::Screen::Height(), 900);
}

TEST(ImageFit, PicturesKeepTheirShapeWhenAsked) {
    const engine::Vec2 photo{900, 1600};   // 9:16
    const engine::Rect tall{0, 0, 900, 2100};
    ExpectRect(engine::FitImage(photo, tall, engine::ImageFit::Stretch).dst, tall);
    // Contain: the whole photo, bars above and below.
    const auto contain = engine::FitImage(photo, tall, engine::ImageFit::Contain);
    // The width already fits at scale 1, so the height stays 1600 and (2100 - 1600) / 2 = 250 is
    // left on each side.
    ExpectRect(contain.dst, {0, 250, 900, 1600});
    ExpectRect(contain.src, {0, 0, 900, 1600});
    // Cover: the whole box, the photo's middle columns.
    const auto cover = engine::FitImage(photo, tall, engine::ImageFit::Cover);
    ExpectRect(cover.dst, tall);
    // Filling the height scales the photo by 2100 / 1600, so only 1600 * 900 / 2100, about 685.7,
    // of its 900 columns fit. The other 214.3 are cut evenly, about 107.1 from each side.
    ExpectRect(cover.src, {(900 - 1600 * 900.0f / 2100) / 2, 0, 1600 * 900.0f / 2100, 1600});
}

}  // namespace

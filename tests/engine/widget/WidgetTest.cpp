/*
 * Tests canvas widgets: scaling, placement, hit testing, clicks, fills, sliders, fades, text and
 * drawing. Most tests share a fixture with an engine and a bare canvas, build widgets with Widget
 * or Box, and read rectangles and hits straight back, while tweens and pointer events need engine
 * steps. Canvas y runs up from the bottom left and screen y runs down from the top, so on the
 * 2000-pixel screen canvas y 50 is screen y 1950. Two tests draw: one samples a saved PNG, the
 * other counts text measurements through a recording renderer.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widget/Button.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/CanvasScaler.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "engine/widget/WidgetTweens.h"
#include "support/FakeRenderer.h"

using namespace engine;
using namespace engine::widget;

namespace {

// Compares to a thousandth of a unit. All four checks print the same label, so pass one that names
// the case.
void ExpectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.w, expected.w, 1e-3f) << what;
    EXPECT_NEAR(actual.h, expected.h, 1e-3f) << what;
}

// The engine is declared before the references, so it is built first and destroyed last, after
// they have let go of its objects.
class WidgetTest : public ::testing::Test {
protected:
    Engine eng{EngineOptions{}};
    Ref<GameObject> root;
    Ref<Canvas> canvas;

    // A canvas 1000 x 2000 units on a 1000 x 2000 screen (one unit per pixel).
    void SetUp() override {
        // No CanvasScaler is added here, which leaves the scale at 1. The scaler tests add their
        // own to root.
        Screen::SetSize(1000, 2000);
        root = GameObject::Create("Canvas");
        canvas = root->AddComponent<Canvas>();
    }

    // Makes a child object and sets its whole placement. The position is that of the pivot
    // relative to the anchors. The size is added to the span between the anchors, so it is the
    // plain size when both anchors are the same point, and a negative size leaves margins when
    // they are apart.
    Ref<RectTransform> Widget(const std::string& name, Ref<GameObject> parent, Vec2 anchorMin, Vec2 anchorMax,
                              Vec2 pivot, Vec2 pos, Vec2 size) {
        auto obj = GameObject::Create(name, parent);
        auto rt = obj->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    // Anchors and pivot sit at the parent's bottom left, so r is the rectangle in the parent's own
    // units, with y up. The image makes the widget something a raycast can hit.
    Ref<Image> Box(const std::string& name, Ref<GameObject> parent, Rect r) {
        auto rt = Widget(name, parent, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
        return rt->GetGameObject().AddComponent<Image>();
    }
};

TEST_F(WidgetTest, ScalerMatchesWidthOrHeightOnTwoScreens) {
    auto scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    struct Case {
        int w, h;
        float match;
        float scale;
    };
    const Case cases[] = {
        {540, 960, 0, 0.5f},         // same shape, half size
        {1080, 2400, 0, 1.0f},       // taller phone, width matched: more canvas height
        {1080, 2400, 1, 1.25f},      // height matched
        {2160, 1920, 0.5f, std::sqrt(2.0f)},  // log blend of 2x and 1x
    };
    for (const auto& c : cases) {
        // No engine step follows: the scale factor and canvas size must reflect a new screen size
        // or match value at once.
        Screen::SetSize(c.w, c.h);
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The canvas is the screen divided by the scale. With the height matched, 2400 / 1920 =
        // 1.25, and 1080 x 2400 pixels become 864 x 1920 units.
        EXPECT_NEAR(canvas->Size().x, c.w / c.scale, 1e-2f);
        EXPECT_NEAR(canvas->Size().y, c.h / c.scale, 1e-2f);
    }
    // A widget anchored to the top stays at the top on the taller screen.
    Screen::SetSize(1080, 2400);
    // Matching the width gives scale 1, so the canvas is 1080 x 2400 units.
    scaler->SetMatchWidthOrHeight(0);
    auto bar = Widget("bar", root, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    // The pivot is the bar's top edge at y = 2400, so its bottom lies at 2300. On the screen y is
    // flipped, and the same bar starts at 0.
    ExpectRect(bar->WorldRect(), {0, 2300, 1080, 100}, "top bar");
    ExpectRect(canvas->CanvasToScreen(bar->WorldRect()), {0, 0, 1080, 100}, "top bar on screen");
}

TEST_F(WidgetTest, ExpandingScalerGivesAtLeastTheReferenceBothWays) {
    auto scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetScreenMatchMode(ScreenMatch::Expand);
    // Expand uses the smaller of the two ratios. For 1536 x 2048 they are 1.422 and 1.067, so the
    // canvas is 1440 x 1920: the height matches and the width has room to spare.
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2400}, std::pair{1536, 2048}, std::pair{420, 910}}) {
        Screen::SetSize(w, h);
        EXPECT_GE(canvas->Size().x, 1080 - 0.01f) << w << "x" << h;
        EXPECT_GE(canvas->Size().y, 1920 - 0.01f) << w << "x" << h;
        // One side has to equal the reference. Without this check a scale that is needlessly small
        // would pass too.
        EXPECT_TRUE(std::abs(canvas->Size().x - 1080) < 0.01f || std::abs(canvas->Size().y - 1920) < 0.01f) << w << "x" << h;
    }
}

TEST_F(WidgetTest, TextWrapsInItsRectangleAndShrinksToFitWhenAllowed) {
    // 10 units per character at size 10 (proportional to the size), lines 1.2 of the size.
    auto measure = [](std::string_view s, float size, bool) { return Vec2{s.size() * size, size * 1.2f}; };
    auto text = Widget("t", root, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 40})->GetGameObject().AddComponent<Text>();
    text->SetFontSize(2);
    text->SetText("aaa bbb ccc");
    // At two pixels per unit: 4 px per character, 88 px on one line fits 200 px.
    auto placed = text->LayOut({200, 80}, 2, measure);
    EXPECT_EQ(placed.fontPixels, 4);
    ASSERT_EQ(placed.block.lines.size(), 1u);
    // A narrower box wraps it.
    placed = text->LayOut({40, 80}, 2, measure);
    ASSERT_EQ(placed.block.lines.size(), 2u);
    // Seven characters at 4 px take 28 of the 40 px, and the third word would bring the line to
    // 44. The space at the break belongs to neither line's visible text.
    EXPECT_EQ(placed.block.lines[0].text, "aaa bbb");
    // Without wrapping it runs past the box, unless it may shrink: 11 characters in 30 px
    // at whole units down to the minimum of 1 unit (2 px: 22 px).
    text->SetWrap(false);
    // No minimum size is set yet, so the font stays at 4 px and the line is 11 * 4 = 44 px wide in
    // a 30 px box.
    EXPECT_EQ(text->LayOut({30, 80}, 2, measure).block.size.x, 44);
    text->SetMinFontSize(1);
    placed = text->LayOut({30, 80}, 2, measure);
    // Two units give 44 px, which is too wide. One unit is 2 px, and 11 * 2 = 22 px fits.
    EXPECT_EQ(placed.fontPixels, 2);
    EXPECT_EQ(placed.block.size.x, 22);
}

TEST_F(WidgetTest, AnchorsPivotAndSizePlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 975, 100, 50}},
        {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {895, 1945, 100, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 980, 1960}},
        {"stretched across, pivot at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 200}, {0, 1700, 1000, 200}},
    };
    for (const auto& c : cases) {
        auto rt = Widget(c.name, root, c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
        // Worked on two cases. With margins, the width is 1000 - 20 = 980 centred on 500, so x is
        // 500 - 490 = 10. With the pivot at the top, the pivot lies at 2000 - 100 = 1900, and a
        // height of 200 puts the lower edge at 1700.
        ExpectRect(rt->WorldRect(), c.expected, c.name);
    }
}

TEST_F(WidgetTest, ChildrenFollowTheirParentsRectangleAndScale) {
    auto panel = Widget("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    auto child = Widget("child", panel->GetGameObject().Self(), {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 100});
    // The panel is centred on (500, 1000) and covers x 300 to 700 and y 900 to 1100. The child's
    // bottom-right pivot sits on the corner (700, 900), so its left edge is at 600.
    ExpectRect(child->WorldRect(), {600, 900, 100, 100}, "bottom-right of the panel");
    panel->GetTransform().SetLocalScale({2, 2, 1});  // scales about the panel's pivot
    ExpectRect(panel->WorldRect(), {100, 800, 800, 400}, "scaled panel");
    // The panel's corner has moved out to (900, 800) and the child has doubled to 200, so its left
    // edge is at 700. A child's rectangle takes on both its parent's place and its scale.
    ExpectRect(child->WorldRect(), {700, 800, 200, 200}, "scaled child");
}

TEST_F(WidgetTest, TransformAndAnchoredPositionStayInStep) {
    auto card = Widget("card", root, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 300}, {100, 100});
    // The transform's local position is the pivot relative to the canvas origin.
    EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().x, 500);
    // The anchor point is (500, 0), the middle of the bottom edge, and the anchored position (0,
    // 300) is added to it.
    EXPECT_FLOAT_EQ(card->GetTransform().LocalPosition().y, 300);
    // This tween writes the transform and the next one the anchored position, so each way of
    // moving a widget has to show up in the other. Half way from 300 to 500 is 400.
    tween::LocalMoveY(card->GetTransform(), 500, 1).SetEase(tween::EaseType::Linear);
    eng.Step(0.5f);
    EXPECT_FLOAT_EQ(card->AnchoredPosition().y, 400);
    // Starts while the first tween is still running, and both end with the next step. One drives x
    // and the other y, so neither may undo the other's axis.
    AnchorPosX(*card, 100, 0.5f).SetEase(tween::EaseType::Linear);
    eng.Step(0.5f);
    EXPECT_FLOAT_EQ(card->AnchoredPosition().y, 500);
    EXPECT_FLOAT_EQ(card->AnchoredPosition().x, 100);
    // The pivot ends at (500 + 100, 500), and half the size, 50, is taken off each way.
    ExpectRect(card->WorldRect(), {550, 450, 100, 100}, "after both tweens");
}

TEST_F(WidgetTest, HitTestingFindsTheTopmostWidget) {
    auto back = Box("back", root, {0, 0, 500, 500});
    auto front = Box("front", root, {250, 250, 500, 500});
    // Lies in the part where both boxes overlap, 250 to 500 on each axis, so only their order
    // decides the hit.
    auto canvasPoint = Vec2{300, 300};
    EXPECT_EQ(canvas->Raycast(canvasPoint), front);  // later sibling on top
    // The first sibling is drawn first and so lies underneath.
    front->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(canvas->Raycast(canvasPoint), back);
    back->SetRaycastTarget(false);  // lets the pointer through
    EXPECT_EQ(canvas->Raycast(canvasPoint), front);
    // Inactive objects are not hit, and with nothing left the result is an empty reference. Both
    // stay inactive for the rest of the test, so they cannot answer the raycasts below.
    back->GetGameObject().SetActive(false);
    front->GetGameObject().SetActive(false);
    EXPECT_FALSE(canvas->Raycast(canvasPoint));

    // A second canvas with a higher sort order is above the first, whatever its children.
    auto overlayRoot = GameObject::Create("Overlay");
    overlayRoot->AddComponent<Canvas>()->SetSortOrder(10);
    auto cover = Box("cover", overlayRoot, {0, 0, 100, 100});
    auto under = Box("under", root, {0, 0, 100, 100});
    EXPECT_EQ(Canvas::RaycastAll({50, 1950}), cover);  // screen y is down
    // Canvas point (150, 50) is beyond both 100-unit boxes.
    EXPECT_EQ(Canvas::RaycastAll({150, 1950}), Ref<Graphic>());
    // Below the first canvas, whose order was never set, so the same point now finds the other
    // box.
    overlayRoot->GetComponent<Canvas>()->SetSortOrder(-1);
    EXPECT_EQ(Canvas::RaycastAll({50, 1950}), under);
}

TEST_F(WidgetTest, ClicksReachButtonsThroughHitTesting) {
    auto left = Box("left", root, {0, 0, 500, 2000});
    // The two buttons split the screen at x = 500 over its full height, so x alone decides which
    // one a tap meets.
    auto right = Box("right", root, {500, 0, 500, 2000});
    int leftClicks = 0, rightClicks = 0;
    auto leftButton = left->GetGameObject().AddComponent<Button>();
    auto leftClick = leftButton->AddListener([&] { ++leftClicks; });
    auto rightClick = right->GetGameObject().AddComponent<Button>()->AddListener([&] { ++rightClicks; });
    // Press and release get a step each, so the engine handles them in separate frames. The two
    // points may differ, to let go somewhere else.
    auto tap = [&](float x, float y, float x2, float y2) {
        Input::InjectPointerDown(x, y);
        eng.Step(1.0f / 60);
        Input::InjectPointerUp(x2, y2);
        eng.Step(1.0f / 60);
    };
    tap(100, 1000, 100, 1000);
    EXPECT_EQ(leftClicks, 1);
    tap(900, 1000, 900, 1000);
    EXPECT_EQ(rightClicks, 1);
    tap(100, 1000, 900, 1000);  // pressed on one, released on the other: no click
    EXPECT_EQ(leftClicks + rightClicks, 2);

    // A press on a child graphic reaches the button above it; a cover on top blocks it.
    auto label = Box("label", left->GetGameObject().Self(), {0, 0, 200, 200});
    // Screen (50, 1950) is canvas (50, 50), on the label. The label has no button of its own, so
    // the press goes up to its parent's.
    tap(50, 1950, 50, 1950);
    EXPECT_EQ(leftClicks, 2);
    // A disabled button gets no click, and the count has to stay where it was.
    leftButton->SetInteractable(false);
    tap(100, 1000, 100, 1000);
    EXPECT_EQ(leftClicks, 2);
    leftButton->SetInteractable(true);
    // A later sibling that fills the canvas, with no button on it or on its parent. It is hit
    // first, and the press does not fall through to the buttons behind it.
    auto cover = Box("cover", root, {0, 0, 1000, 2000});
    tap(100, 1000, 100, 1000);
    EXPECT_EQ(leftClicks, 2);
    (void)label;
    (void)cover;
}

TEST_F(WidgetTest, HitTestsSeeWidgetsAddedRemovedAndMovedAtOnce) {
    const Vec2 point{100, 100};
    auto back = Box("back", root, {0, 0, 500, 500});
    EXPECT_EQ(canvas->Raycast(point), back);
    auto front = Box("front", root, {0, 0, 500, 500});
    EXPECT_EQ(canvas->Raycast(point), front);
    // Asked both before and after the step: a destroyed image must stop being hit at once, and the
    // clean-up in the step must not change the answer.
    Component::Destroy(front);
    EXPECT_EQ(canvas->Raycast(point), back);
    eng.Step(1.0f / 60);
    EXPECT_EQ(canvas->Raycast(point), back);
    auto hidden = GameObject::Create("hidden", root);
    hidden->SetActive(false);
    // The image's own active flag is untouched; the inactive parent alone hides it. Moving it back
    // under root is enough to make it hittable again, with no step between.
    back->GetTransform().SetParent(hidden);
    EXPECT_FALSE(canvas->Raycast(point));
    back->GetTransform().SetParent(root);
    EXPECT_EQ(canvas->Raycast(point), back);
    // A canvas of its own draws (and is hit-tested) on its own.
    back->GetGameObject().AddComponent<Canvas>();
    EXPECT_FALSE(canvas->Raycast(point));
}

TEST_F(WidgetTest, APressBelongsToTheEngineItWasMadeIn) {
    int clicks = 0;
    auto click = Box("button", root, {0, 0, 1000, 2000})->GetGameObject().AddComponent<Button>()->AddListener([&] { ++clicks; });
    // The press is left open here, and its release comes only after the other engine has gone.
    Input::InjectPointerDown(100, 1000);
    eng.Step(1.0f / 60);
    {
        // Another engine for a while: a release there clicks nothing it did not see pressed.
        Engine other{EngineOptions{}};
        Screen::SetSize(1000, 2000);
        auto otherRoot = GameObject::Create("Canvas");
        otherRoot->AddComponent<Canvas>();
        int otherClicks = 0;
        // This button covers the same area as the first one, so the release does land on it. Only
        // the lack of a press in this engine keeps it from clicking.
        auto otherClick = Box("button", otherRoot, {0, 0, 1000, 2000})->GetGameObject().AddComponent<Button>()->AddListener([&] {
            ++otherClicks;
        });
        Input::InjectPointerUp(100, 1000);
        other.Step(1.0f / 60);
        EXPECT_EQ(otherClicks, 0);
    }
    // The inner scope has ended, so this release reaches the first engine, which must still hold
    // its own press for the click to count.
    Input::InjectPointerUp(100, 1000);
    eng.Step(1.0f / 60);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, FilledImagesShowTheirFillAmount) {
    auto img = Box("bar", root, {0, 0, 200, 100})->Self<Image>();
    img->SetType(ImageType::Filled);
    // A screen rectangle, so y runs down and the bottom of the image has the larger y.
    const Rect screen{10, 20, 200, 100};
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect part, fraction;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {10, 20, 50, 100}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {160, 20, 50, 100}, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, 0, 0.5f, {10, 70, 200, 50}, {0, 0.5f, 1, 0.5f}},  // from the bottom
        {FillMethod::Vertical, 1, 0.5f, {10, 20, 200, 50}, {0, 0, 1, 0.5f}},
        {FillMethod::Horizontal, 0, 1.5f, {10, 20, 200, 100}, {0, 0, 1, 1}},  // held at 1
        {FillMethod::Horizontal, 0, -1, {10, 20, 0, 100}, {0, 0, 0, 1}},      // held at 0
    };
    // A quarter of 200 is 50 wide. From the right it starts at 10 + 150 = 160, and the texture
    // part starts at 0.75. Half of the height from the bottom starts at 20 + 50 = 70. The fraction
    // has to shrink along with the part, so that the picture is cut rather than squeezed.
    for (const auto& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        Rect fraction;
        ExpectRect(img->FilledPart(screen, &fraction), c.part, "part");
        ExpectRect(fraction, c.fraction, "texture fraction");
    }
    // The fill amount is still held at 0 from the last case, so getting the full rectangle back
    // shows that a simple image ignores it.
    img->SetType(ImageType::Simple);
    ExpectRect(img->FilledPart(screen), screen, "simple");
}

TEST_F(WidgetTest, SliderMovesItsFillAndHandle) {
    auto bar = Widget("slider", root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 20});
    auto slider = bar->GetGameObject().AddComponent<Slider>();
    // Anchored to the whole bar with no extra size, so it has the bar's height and no margins.
    auto fill = Widget("fill", bar->GetGameObject().Self(), {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    // Its pivot is its centre, which is the point that should sit at the slider's value.
    auto handle = Widget("handle", bar->GetGameObject().Self(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
    slider->SetFillRect(fill);
    slider->SetHandleRect(handle);
    // A value the callback is not expected to pass, so finding it unchanged proves there was no
    // call.
    float told = -1;
    slider->OnValueChanged([&](float v) { told = v; });
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(told, 0.25f);
    ExpectRect(fill->WorldRect(), {100, 100, 100, 20}, "fill at a quarter");
    // A quarter of 400 is 100, which puts the handle's centre at x = 200 and its left edge at 190.
    ExpectRect(handle->WorldRect(), {190, 100, 20, 20}, "handle at a quarter");
    slider->SetValue(7);
    // 7 is above the range and is held at the maximum, 1.
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    ExpectRect(fill->WorldRect(), {100, 100, 400, 20}, "full");
    told = -1;
    slider->SetValue(1);
    EXPECT_FLOAT_EQ(told, -1);  // no change, no call
}

TEST_F(WidgetTest, FadeTweensAGraphicsAlphaAndStopsWithItsObject) {
    auto img = Box("flash", root, {0, 0, 10, 10});
    img->SetAlpha(1);
    auto fade = Fade(*img, 0, 0.5f).SetEase(tween::EaseType::Linear);
    eng.Step(0.25f);
    // Half of the 0.5 s fade from 1 to 0 has passed.
    EXPECT_NEAR(img->Alpha(), 0.5f, 1e-4f);
    // Returns how many tweens were stopped. The handle stays usable afterwards and reports that
    // its tween has ended.
    EXPECT_EQ(tween::KillTweens(img->GetTransform()), 1);  // a fade targets the image's object
    EXPECT_FALSE(fade.IsActive());
}

// Drawn for real, off screen, and written to a PNG.
TEST(WidgetPicture, CanvasWithAnImageAFilledBarAndText) {
    EngineOptions options;
    options.render = RenderMode::Offscreen;
    options.width = 200;
    options.height = 100;
    Engine eng{options};
    auto root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    auto scaler = root->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({400, 200});  // two canvas units per pixel
    // Places a widget as Box does, but returns the object so that the caller can add an image or a
    // text.
    auto add = [&](const char* name, Rect r) {
        auto obj = GameObject::Create(name, root);
        auto rt = obj->AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.w, r.h});
        rt->SetAnchoredPosition({r.x, r.y});
        return obj;
    };
    add("background", {0, 0, 400, 200})->AddComponent<Image>()->SetColor({0, 0, 0.5f, 1});
    auto bar = add("bar", {0, 0, 400, 40})->AddComponent<Image>();  // bottom strip
    bar->SetColor({0, 1, 0, 1});
    bar->SetType(ImageType::Filled);
    bar->SetFillAmount(0.5f);
    add("square", {300, 120, 60, 60})->AddComponent<Image>()->SetColor({1, 0, 0, 1});
    auto text = add("label", {0, 100, 240, 100})->AddComponent<Text>();
    text->SetText("HELLO");
    text->SetFontSize(60);
    text->SetColor({1, 1, 1, 1});

    const std::string path = (std::filesystem::temp_directory_path() / "widget_canvas_test.png").string();
    // Clears away a picture from an earlier run, so the file loaded below can only come from this
    // one.
    std::remove(path.c_str());
    // One frame, saved to the path.
    eng.Run(1, path);
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loaded surface may have another pixel format, and pixel() needs the bytes in red, green,
    // blue, alpha order.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->w, 200);
    // Steps rows by pitch, since a surface may pad them beyond four bytes a pixel. Alpha is left
    // out.
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The bar is 40 units, so 20 pixels, high and fills rows 80 to 99. Half of its 200 pixels is
    // filled, which ends at x = 100.
    EXPECT_EQ(pixel(20, 95), (std::array<int, 3>{0, 255, 0}));      // filled half of the bar
    // Blue 0.5 becomes 128 of 255.
    EXPECT_EQ(pixel(180, 95), (std::array<int, 3>{0, 0, 128}));     // the empty half shows the background
    // The square covers 300 to 360 units across and 120 to 180 up, which is 150 to 180 pixels
    // across and 10 to 40 from the top. This is its centre.
    EXPECT_EQ(pixel(165, 25), (std::array<int, 3>{255, 0, 0}));     // the square, near the top right
    EXPECT_EQ(pixel(100, 70), (std::array<int, 3>{0, 0, 128}));     // plain background
    int bright = 0;  // the text: some white pixels in its box
    // The label's 240 x 100 units at the top left are 120 x 50 pixels. The background has no red,
    // so red above 200 there is a glyph.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 120; ++x)
            if (pixel(x, y)[0] > 200 && pixel(x, y)[1] > 200) ++bright;
    EXPECT_GT(bright, 30);
    SDL_FreeSurface(s);
    std::remove(path.c_str());
}

TEST_F(WidgetTest, ATextIsMeasuredOncePerChangeOfItsTextOrSize) {
    auto text = Box("label", root, {0, 0, 400, 100})->GetGameObject().AddComponent<Text>();
    text->SetText("two\nlines");
    testsupport::FakeRenderer fake;
    RecordingRenderer recorder(fake);
    DrawList list;
    // Zeroes the fake's counter, draws the canvas into a fresh recording and returns how often
    // text was measured. The recorder passes measuring on to the fake it wraps, which is what
    // makes the count work.
    auto measuredWhenDrawn = [&] {
        fake.measured = 0;
        recorder.Begin(list);
        canvas->Render(recorder);
        return fake.measured;
    };
    EXPECT_GT(measuredWhenDrawn(), 0);
    // The layout from the first draw has to be kept and used again; a count above zero here means
    // every frame pays for measuring.
    EXPECT_EQ(measuredWhenDrawn(), 0) << "unchanged";
    text->SetText("one line");
    EXPECT_GT(measuredWhenDrawn(), 0) << "new text";
    EXPECT_EQ(measuredWhenDrawn(), 0);
    text->SetFontSize(60);
    EXPECT_GT(measuredWhenDrawn(), 0) << "new size";
    // The text and its size stay the same, but permission to shrink can change the layout, so the
    // kept result must be dropped here too.
    text->SetMinFontSize(20);
    EXPECT_GT(measuredWhenDrawn(), 0) << "allowed to shrink";
    EXPECT_EQ(measuredWhenDrawn(), 0);
}

}  // namespace

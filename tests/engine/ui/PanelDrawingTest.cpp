// What the panel renderer draws: nothing outside the view or a clipping box, labels broken
// and measured once per change, and an even border round a rounded box drawn rounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/PanelRenderer.h"
#include "support/FakeRenderer.h"
#include "UiTestSupport.h"

namespace {

using engine::DrawCommand;

// Shared fixture for the drawing tests: a test builds a panel from markup, calls Draw, then reads
// the recorded commands in `list` instead of pixels.
class PanelDrawingTest : public ::testing::Test {
protected:
    PanelDrawingTest() : recorder(fake) {}
    // Draws the panel once; the calls land in `list`.
    void Draw(engine::ui::Panel& panel) {
        // Layout runs first, so style changes a test has just made reach the boxes before their
        // commands are recorded.
        panel.UpdateLayout();
        recorder.Begin(list);
        drawing.Draw(panel, recorder);
    }
    // Commands of a kind drawn at the rectangle's top-left corner.
    int CountAt(DrawCommand::Kind kind, float x, float y) const {
        // Only kind and corner are compared, not size or colour, so two commands starting at one
        // point count as two. Exact float equality works because the tests use whole-pixel
        // positions.
        int n = 0;
        for (std::size_t i = 0; i < list.Size(); ++i) n += list[i].kind == kind && list[i].rect.x == x && list[i].rect.y == y;
        return n;
    }

    // Members are built in declaration order, so `fake` has to stay above `recorder`, whose
    // constructor takes it.
    testsupport::FakeRenderer fake;
    engine::RecordingRenderer recorder;
    engine::DrawList list;
    engine::ui::PanelRenderer drawing;
};

TEST_F(PanelDrawingTest, NothingIsDrawnOutsideTheViewOrAClippingBox) {
    // Child offsets count from the parent's corner, which gives the points checked below: "back"
    // lands at 500 - 480 = 20, "outside" at 10 + 100 = 110, and "away" at 600 - 590 = 10.
    uitest::PanelFixture f(R"(
      <VisualElement name="off" style="position: absolute; left: 500px; top: 10px; width: 50px; height: 50px; background-color: #ff0000">
        <VisualElement name="back" style="position: absolute; left: -480px; top: 0; width: 20px; height: 20px; background-color: #00ff00"/>
      </VisualElement>
      <VisualElement name="clip" style="position: absolute; left: 10px; top: 100px; width: 50px; height: 50px; overflow: hidden; background-color: #0000ff">
        <VisualElement name="inside" style="position: absolute; left: 5px; top: 5px; width: 10px; height: 10px; background-color: #00ff00"/>
        <VisualElement name="outside" style="position: absolute; left: 100px; top: 5px; width: 10px; height: 10px; background-color: #00ff00"/>
      </VisualElement>
      <VisualElement name="clippedOff" style="position: absolute; left: 600px; top: 100px; width: 50px; height: 50px; overflow: hidden; background-color: #0000ff">
        <VisualElement name="away" style="position: absolute; left: -590px; top: 5px; width: 10px; height: 10px; background-color: #00ff00"/>
      </VisualElement>)");
    Draw(f.panel);
    EXPECT_EQ(CountAt(DrawCommand::Kind::Fill, 500, 10), 0) << "outside the view";
    EXPECT_EQ(CountAt(DrawCommand::Kind::Fill, 20, 10), 1) << "a child that reaches back into view";
    EXPECT_EQ(CountAt(DrawCommand::Kind::Fill, 10, 100), 1);
    EXPECT_EQ(CountAt(DrawCommand::Kind::Fill, 15, 105), 1) << "inside the clip";
    EXPECT_EQ(CountAt(DrawCommand::Kind::Fill, 110, 105), 0) << "outside the clip";
    // "away" would lie in view at (10, 105), but its parent clips to 600..650. This is the
    // opposite of "back", whose parent does not clip.
    EXPECT_EQ(CountAt(DrawCommand::Kind::Fill, 10, 105), 0) << "a clipping box out of view hides its children";
}

TEST_F(PanelDrawingTest, ALabelIsMeasuredOncePerChangeOfItsTextOrBox) {
    uitest::PanelFixture f(R"(<Label name="title" text="two words" style="width: 200px; height: 60px; font-size: 20px"/>)");
    int measured = 0;
    f.panel.SetTextMeasurer([&](std::string_view text, float size, bool) {
        ++measured;
        return engine::Vec2{static_cast<float>(text.size()) * size * 0.5f, size};
    });
    auto& label = f.Get<engine::ui::Label>("title");
    // Layout may measure text too, so it runs once before the counter is reset. What remains is
    // the measuring done by Draw, including its own repeated layout, which has no new changes to
    // handle.
    auto drawnMeasures = [&] {
        f.panel.UpdateLayout();
        measured = 0;
        Draw(f.panel);
        return measured;
    };
    EXPECT_GT(drawnMeasures(), 0);
    // The checks depend on their order: each call leaves the label drawn in its current state, and
    // the next one counts from there.
    EXPECT_EQ(drawnMeasures(), 0) << "an unchanged label";
    label.SetText("other words");
    EXPECT_GT(drawnMeasures(), 0) << "new text";
    EXPECT_EQ(drawnMeasures(), 0);
    // "other words" is 11 * 20 * 0.5 = 110 wide, so it fitted in 200px but has to break in 80px.
    label.Style().SetWidth(engine::ui::Length::Px(80));
    EXPECT_GT(drawnMeasures(), 0) << "a narrower box";
    label.Style().SetFontSize(30);
    EXPECT_GT(drawnMeasures(), 0) << "a larger font";
}

TEST_F(PanelDrawingTest, AnEvenBorderRoundARoundedBoxIsRounded) {
    uitest::PanelFixture f(R"(
      <VisualElement style="position: absolute; left: 10px; top: 10px; width: 100px; height: 50px; border-radius: 12px;
          border-width: 3px; border-color: #ff4f95; background-color: #ffffff"/>
      <VisualElement style="position: absolute; left: 10px; top: 100px; width: 100px; height: 50px; border-radius: 12px;
          border-width: 3px; border-bottom-width: 6px; border-color: #ff4f95"/>)");
    Draw(f.panel);
    // Stops the test when no outline was recorded, since the loop below would otherwise pass
    // without checking anything.
    ASSERT_EQ(CountAt(DrawCommand::Kind::RoundedOutline, 10, 10), 1);
    for (std::size_t i = 0; i < list.Size(); ++i)
        if (list[i].kind == DrawCommand::Kind::RoundedOutline) {
            EXPECT_EQ(list[i].radius, 12);
            EXPECT_EQ(list[i].value, 3);
        }
    EXPECT_EQ(CountAt(DrawCommand::Kind::RoundedOutline, 10, 100), 0) << "uneven sides keep straight borders";
    // The second box has no background colour, so a fill at its corner can only come from its
    // border.
    EXPECT_EQ(CountAt(DrawCommand::Kind::Fill, 10, 100), 1) << "the top side";
}

}  // namespace

namespace {

// True when the point lies inside the rectangle rounded by `radius`.
bool InsideRounded(engine::Rect box, float radius, float x, float y) {
    const float slack = 0.01f;
    if (x < box.x - slack || y < box.y - slack || x > box.x + box.w + slack || y > box.y + box.h + slack) return false;
    // Finds the nearest point of the inner rectangle that holds the corner circles' centres. For
    // box {20, 30, 200, 120} and radius 24, the point (20.5, 30.5) gives (44, 54); 23.5² * 2 =
    // 1104.5 exceeds 576, so it is outside. The radius must not exceed half of either side, or the
    // clamp bounds would cross; at exactly half of both, the shape is a circle.
    const float cx = std::clamp(x, box.x + radius, box.x + box.w - radius);
    const float cy = std::clamp(y, box.y + radius, box.y + box.h - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius + slack;
}

// A photo in a rounded box (the unlock modal's) shows nothing beyond the box's corners, and
// still fills the rest of it.
TEST_F(PanelDrawingTest, ARoundedBoxCutsItsPhotoToItsCorners) {
    uitest::PanelFixture f(R"(
      <VisualElement name="photo" style="position: absolute; left: 20px; top: 30px; width: 200px; height: 120px; border-radius: 24px"/>
      <VisualElement name="art" style="position: absolute; left: 20px; top: 200px; width: 200px; height: 60px; border-radius: 24px"/>
      <VisualElement name="cover" style="position: absolute; left: 240px; top: 30px; width: 120px; height: 120px; border-radius: 60px; background-size: cover"/>)");
    const engine::TextureId photo = fake.AddTexture(400, 240, true);
    const engine::TextureId wide = fake.AddTexture(300, 100, true);
    const engine::TextureId art = fake.AddTexture(64, 32, false);
    // The photo has the box's 5:3 shape, so all of it shows, at two texture pixels per box pixel.
    f.Get("photo").Style().Set(engine::ui::PropertyId::BackgroundImage, engine::ui::BackgroundImage::FromTexture(photo));
    f.Get("art").Style().Set(engine::ui::PropertyId::BackgroundImage, engine::ui::BackgroundImage::FromTexture(art));
    f.Get("cover").Style().Set(engine::ui::PropertyId::BackgroundImage, engine::ui::BackgroundImage::FromTexture(wide));
    Draw(f.panel);

    struct Case {
        engine::TextureId texture;
        engine::Rect box;
        float radius;
        engine::Rect textureSpan;  // the part of the texture the box shows
    };
    const float pi = 3.14159265f;
    // The wide texture covers a 120px square at scale 1.2, becoming 360 by 120. The centred 120px
    // that show are 100 texture pixels, starting at 100.
    const Case cases[] = {{photo, {20, 30, 200, 120}, 24, {0, 0, 400, 240}},
                          {wide, {240, 30, 120, 120}, 60, {100, 0, 100, 100}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texture);
        float area = 0;
        int pieces = 0;
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const auto& d = list[i];
            if (d.kind != DrawCommand::Kind::Texture || d.texture != c.texture) continue;
            ++pieces;
            // Summing areas assumes the pieces do not overlap, as shared pixels would count twice.
            area += d.rect.w * d.rect.h;
            // The centres of the piece's corner pixels: a pixel shows when its centre does.
            const float left = d.rect.x + 0.5f, right = d.rect.x + d.rect.w - 0.5f;
            // Four corner pixels are enough: a rounded rectangle is convex, so when their centres
            // are inside, so are those of the pixels between them.
            const float upper = d.rect.y + 0.5f, lower = d.rect.y + d.rect.h - 0.5f;
            for (const auto& [x, y] : {std::pair{left, upper}, std::pair{right, upper}, std::pair{left, lower},
                                      std::pair{right, lower}})
                EXPECT_TRUE(InsideRounded(c.box, c.radius, x, y)) << x << "," << y;
            // Each piece shows the texture's matching part, unstretched against its neighbours.
            ASSERT_TRUE(d.hasSrc);
            // For the photo, a piece starting at x = 44 must read from (44 - 20) * 400 / 200 = 48.
            EXPECT_NEAR(d.src.x, c.textureSpan.x + (d.rect.x - c.box.x) * c.textureSpan.w / c.box.w, 0.01f);
            EXPECT_NEAR(d.src.w, d.rect.w * c.textureSpan.w / c.box.w, 0.01f);
            EXPECT_NEAR(d.src.y, c.textureSpan.y + (d.rect.y - c.box.y) * c.textureSpan.h / c.box.h, 0.01f);
        }
        // One rectangle cannot follow the rounded corners, and a count of zero would mean the
        // texture was never drawn.
        EXPECT_GT(pieces, 1);
        // The corners lose four radius squares less one full circle. For the photo that is about
        // 494 of 24000, more than the tolerance of 400, so drawing it uncut would fail.
        const float rounded = c.box.w * c.box.h - (4 - pi) * c.radius * c.radius;
        EXPECT_NEAR(area, rounded, c.box.w * 2) << "the rest of the box is covered";
    }
    // Art with its own transparent corners is drawn whole.
    EXPECT_EQ(CountAt(DrawCommand::Kind::Texture, 20, 200), 1);
}

}  // namespace

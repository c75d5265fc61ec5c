// Draw lists: what counts as the same frame, which drawing later opaque drawing hides, and
// replaying a list with its targets and clips.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RecordingRenderer.h"
#include "support/FakeRenderer.h"

namespace {

using engine::Color;
using engine::DrawCommand;
using engine::DrawList;
using engine::Rect;
using engine::RecordingRenderer;
using engine::Renderer;
using engine::TextureId;

// The two colours differ only in alpha, so where a case swaps one for the other, opacity alone
// decides the outcome.
constexpr Color kOpaque{0.2f, 0.4f, 0.6f, 1};
constexpr Color kHalf{0.2f, 0.4f, 0.6f, 0.5f};
constexpr engine::TextureSize kScreen{100, 100};

// The last argument of AddTexture tells whether the texture is opaque; only the first of these is,
// so only it can hide what lies under it.
struct Textures {
    TextureId opaque, seeThrough, target;
};

class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() : recorder(fake) {
        tex.opaque = fake.AddTexture(50, 50, true);
        tex.seeThrough = fake.AddTexture(50, 50, false);
        tex.target = fake.AddTexture(40, 40, false);
    }
    // Records a frame that starts with a clear of the screen.
    void Record(DrawList& list, const std::function<void(Renderer&, const Textures&)>& draw) {
        // Begin starts the list over, so one list can be recorded into again and again. BeginFrame
        // then records the clear, which is why index 0 is the clear throughout these tests.
        recorder.Begin(list);
        recorder.BeginFrame();
        draw(recorder, tex);
    }
    // Only drawing calls and clears take an entry. SetRenderTarget and SetClipRect take none, so
    // the clip case with three fills and one clip gives four flags: the clear and the fills.
    std::vector<bool> HiddenOf(const std::function<void(Renderer&, const Textures&)>& draw) {
        DrawList list;
        Record(list, draw);
        list.DropHidden(fake, kScreen);
        std::vector<bool> hidden;
        for (std::size_t i = 0; i < list.Size(); ++i) hidden.push_back(list.Hidden(i));
        return hidden;
    }

    // Declared before the recorder, which is constructed from it; members are built in the order
    // they are declared.
    testsupport::FakeRenderer fake;
    RecordingRenderer recorder;
    Textures tex{};
};

TEST_F(DrawListTest, OnlyDrawingFullyUnderLaterOpaqueDrawingOfTheSameTargetIsHidden) {
    struct Case {
        const char* what;
        std::function<void(Renderer&, const Textures&)> draw;
        std::vector<bool> hidden;   // the clear first, then the calls in order
    };
    const std::vector<Case> cases = {
        {"an opaque full-screen fill hides the clear and what came before",
         [](Renderer& r, const Textures&) {
             r.FillRect({10, 10, 20, 20}, kHalf);
             r.FillRect({0, 0, 100, 100}, kOpaque);
         },
         {true, true, false}},
        {"a see-through full-screen fill hides nothing",
         [](Renderer& r, const Textures&) { r.FillRect({0, 0, 100, 100}, kHalf); },
         {false, false}},
        {"a partly covered fill stays",
         [](Renderer& r, const Textures&) {
             // This fill spans 40 to 80 on both axes and the next reaches only 60, so its right
             // and lower parts still show.
             r.FillRect({40, 40, 40, 40}, kOpaque);
             r.FillRect({0, 0, 60, 60}, kOpaque);
         },
         {false, false, false}},
        {"drawing a few pixels from the occluder's edge stays (rounding is allowed for)",
         [](Renderer& r, const Textures&) {
             // It lies wholly inside the next fill, but starts at 21 where that one starts at 20.
             // A margin of one pixel is too little to count as hidden.
             r.FillRect({21, 21, 10, 10}, kOpaque);
             r.FillRect({20, 20, 40, 40}, kOpaque);
         },
         {false, false, false}},
        {"an opaque picture hides what is under it",
         [](Renderer& r, const Textures& t) {
             // The rounded box spans 30 to 50 inside a picture spanning 20 to 70, a margin of ten
             // pixels or more on each side. The screen's clear reaches beyond the picture and
             // stays.
             r.FillRoundedRect({30, 30, 20, 20}, 5, kOpaque);
             r.DrawText("hi", 12, false, {30, 30}, kOpaque);
             r.DrawTexture(t.opaque, {20, 20, 50, 50}, {1, 1, 1, 1}, std::nullopt, 0);
         },
         {false, true, true, false}},
        {"a see-through picture, a faded opaque one and a turned one hide nothing",
         [](Renderer& r, const Textures& t) {
             r.FillRect({30, 30, 10, 10}, kOpaque);
             // Each of the three pictures fails for one reason: a texture that is not opaque, a
             // tint with alpha 0.9, and a turn of 30 degrees.
             r.DrawTexture(t.seeThrough, {20, 20, 50, 50}, {1, 1, 1, 1}, std::nullopt, 0);
             r.DrawTexture(t.opaque, {20, 20, 50, 50}, {1, 1, 1, 0.9f}, std::nullopt, 0);
             r.DrawTexture(t.opaque, {20, 20, 50, 50}, {1, 1, 1, 1}, std::nullopt, 30);
         },
         {false, false, false, false, false}},
        {"a text wider than the occluder stays",
         [](Renderer& r, const Textures&) {
             // The text begins inside the fill, at the same point as the short "hi" above, but its
             // width carries it past the fill's right edge at 70.
             r.DrawText("a long line of text", 12, false, {30, 30}, kOpaque);
             r.FillRect({20, 20, 50, 50}, kOpaque);
         },
         {false, false, false}},
        {"an occluder covers only its clip",
         [](Renderer& r, const Textures&) {
             r.FillRect({10, 10, 10, 10}, kOpaque);
             r.FillRect({70, 70, 10, 10}, kOpaque);
             // With this clip the full-screen fill covers only 0 to 50. The box at 10 to 20 is
             // hidden, while the one at 70 to 80 and the clear are not.
             r.SetClipRect(Rect{0, 0, 50, 50});
             r.FillRect({0, 0, 100, 100}, kOpaque);
         },
         {false, true, false, false}},
        {"drawing into another target between them keeps what that drawing may read",
         [](Renderer& r, const Textures& t) {
             r.SetRenderTarget(t.target);
             r.FillRect({5, 5, 10, 10}, kOpaque);
             r.SetRenderTarget(0);
             // This picture reads the target while it still holds the small fill. Dropping that
             // fill because of the later one over the whole target would change what the screen
             // shows here.
             r.DrawTexture(t.target, {0, 0, 40, 40}, {1, 1, 1, 1}, std::nullopt, 0);
             r.SetRenderTarget(t.target);
             r.FillRect({0, 0, 40, 40}, kOpaque);
         },
         {false, false, false, false}},
        {"within one target's run the usual rule holds",
         [](Renderer& r, const Textures& t) {
             r.SetRenderTarget(t.target);
             // The clear of the target and the small fill are both covered by the 40 x 40 fill.
             // The screen's own clear belongs to another target and stays.
             r.Clear({0, 0, 0, 0});
             r.FillRect({5, 5, 10, 10}, kOpaque);
             r.FillRect({0, 0, 40, 40}, kOpaque);
         },
         {false, true, true, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(HiddenOf(c.draw), c.hidden) << c.what;
}

TEST_F(DrawListTest, TheClearOfALetterboxedScreenStaysForItsBars) {
    for (const bool fills : {true, false}) {
        DrawList list;
        Record(list, [](Renderer& r, const Textures&) {
            r.FillRect({10, 10, 20, 20}, kHalf);
            r.FillRect({0, 0, 100, 100}, kOpaque);
        });
        list.DropHidden(fake, kScreen, fills);
        // When the screen does not fill its window, the clear also colours the bars outside the
        // 100 x 100 area, which no fill inside that area can cover.
        EXPECT_EQ(list.Hidden(0), fills) << (fills ? "a screen filling its window" : "bars round the screen");
        EXPECT_TRUE(list.Hidden(1)) << "what the screen covers is hidden either way";
    }
}

TEST_F(DrawListTest, FramesAreTheSameOnlyWhenEveryCallIs) {
    // The arguments are captured by value because the returned function is run long after this
    // call ended. The picture comes before the target and clip are set, so it is the same call in
    // each variant.
    auto frame = [](std::string text, Color colour, Rect clip, TextureId target) {
        return [=](Renderer& r, const Textures& t) {
            r.DrawTexture(t.seeThrough, {1, 2, 3, 4}, {1, 1, 1, 1}, Rect{0, 0, 8, 8}, 0);
            r.SetRenderTarget(target);
            r.SetClipRect(clip);
            r.FillRoundedRect({10, 10, 30, 30}, 6, colour);
            r.DrawText(text, 14, true, {5, 5}, colour);
        };
    };
    const auto base = frame("coins 500", kOpaque, {0, 0, 50, 50}, 0);
    DrawList shown, next;
    Record(shown, base);
    // The slots of the next list first hold a different frame: reused slots must not leak.
    Record(next, [](Renderer& r, const Textures& t) {
        for (int i = 0; i < 4; ++i) r.DrawTexture(t.opaque, {9, 9, 9, 9}, {0, 0, 0, 0.3f}, Rect{1, 1, 2, 2}, 45);
    });
    Record(next, base);
    EXPECT_TRUE(next == shown);
    // Each row departs from the base frame in one respect, down to a clip that is one pixel
    // taller.
    const std::vector<std::pair<const char*, std::function<void(Renderer&, const Textures&)>>> changes = {
        {"text", frame("coins 510", kOpaque, {0, 0, 50, 50}, 0)},
        {"colour", frame("coins 500", kHalf, {0, 0, 50, 50}, 0)},
        {"clip", frame("coins 500", kOpaque, {0, 0, 50, 51}, 0)},
        {"target", frame("coins 500", kOpaque, {0, 0, 50, 50}, tex.target)},
        {"one call more", [&](Renderer& r, const Textures& t) {
             // The first four entries equal the base frame's, so only the number of calls can tell
             // these two apart.
             base(r, t);
             r.FillRect({0, 0, 1, 1}, kHalf);
         }},
    };
    for (const auto& [what, draw] : changes) {
        Record(next, draw);
        EXPECT_FALSE(next == shown) << what;
    }
}

TEST_F(DrawListTest, ReplayDrawsTheVisibleCallsWithTheirTargetsAndClips) {
    // Starts with an opaque fill of the whole screen, which hides the clear and the small fill
    // recorded before it. What this function draws is therefore all that replay should give.
    auto visible = [](Renderer& r, const Textures& t) {
        r.FillRect({0, 0, 100, 100}, kOpaque);
        r.SetClipRect(Rect{10, 10, 20, 20});
        r.DrawText("x", 10, false, {12, 12}, kHalf);
        r.SetRenderTarget(t.target);
        r.DrawRoundedOutline({0, 0, 40, 40}, 8, 2, kHalf);
    };
    DrawList list;
    Record(list, [&](Renderer& r, const Textures& t) {
        r.FillRect({5, 5, 5, 5}, kHalf);   // under the opaque fill: not replayed
        visible(r, t);
    });
    list.DropHidden(fake, kScreen);

    // What replay draws, recorded again, is the frame without its hidden calls.
    DrawList replayed, expected;
    // One recorder fills both lists in turn. Neither gets a BeginFrame, so no clear is added to
    // one side only. The comparison also fails if replay loses the text's clip or the outline's
    // target.
    RecordingRenderer into(fake);
    into.Begin(replayed);
    list.Replay(into);
    into.Begin(expected);
    visible(into, tex);
    EXPECT_TRUE(replayed == expected);
}

}  // namespace

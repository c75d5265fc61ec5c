/*
 * Checks the full-screen advert: how its countdown or its close button ends it, which input it
 * keeps from the game, and which engine draws it. The fixture's tests open an advert, store the
 * answer its callback gives, step the engine by sixtieths of a second and compare the answer. The
 * overlay is reached through static calls and can outlast a test, so the tests reset it before and
 * after use. The drawing tests build their own engines and read back pixels or look at how many
 * texts a fake renderer measured.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdOverlay.h"
#include "engine/ads/VideoAdNetwork.h"
#include "engine/async/MainThread.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/loop/Engine.h"
#include "support/FakeRenderer.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Counts the presses and keys that reach the game.
struct PressCounter : Component {
    int presses = 0;
    int keys = 0;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) ++presses;
        if (Input::GetKeyDown(KeyCode::Escape)) ++keys;
    }
};

// The callback given to Open captures the fixture, so TearDown resets the overlay while the
// fixture still exists; an advert left up by a test would otherwise keep a dangling pointer.
class AdOverlayTest : public ::testing::Test {
protected:
    void SetUp() override { AdOverlay::Reset(); }
    void TearDown() override { AdOverlay::Reset(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.Step(1.0f / 60);
    }
    void Tap(Vec2 p) {
        Input::InjectPointerDown(p.x, p.y);
        Input::InjectPointerUp(p.x, p.y);
        Step(2);
    }
    bool Open(float seconds) {
        return AdOverlay::Open("Test network", seconds, [this](bool completed) { result = completed; });
    }

    static EngineOptions Options() {
        EngineOptions o;
        o.width = 400;
        o.height = 800;
        return o;
    }
    Engine eng{Options()};
    // Empty while the advert runs, true after a completed view, false after a skip. An empty
    // optional equals neither true nor false, so a callback that never came fails the comparisons
    // too.
    std::optional<bool> result;
};

TEST_F(AdOverlayTest, RunningOutTheCountdownCompletesTheView) {
    ASSERT_TRUE(Open(0.5f));
    // Twenty frames are about 0.33 s, short of the 0.5 s; forty are about 0.67 s, past it.
    Step(20);
    EXPECT_TRUE(AdOverlay::IsShowing());
    EXPECT_GT(AdOverlay::Remaining(), 0.0f);
    EXPECT_FALSE(result.has_value());
    Step(20);
    EXPECT_FALSE(AdOverlay::IsShowing());
    EXPECT_EQ(result, true);
}

TEST_F(AdOverlayTest, TheCloseButtonSkipsAndEveryOtherPressIsSwallowed) {
    auto counter = GameObject::Create("counter")->AddComponent<PressCounter>();
    ASSERT_TRUE(Open(5.0f));
    Tap({200, 400});  // the middle of the advert
    Input::InjectKeyDown(KeyCode::Escape);
    Input::InjectKeyUp(KeyCode::Escape);
    Step(2);
    EXPECT_TRUE(AdOverlay::IsShowing());
    EXPECT_EQ(counter->presses, 0);
    EXPECT_EQ(counter->keys, 0);

    const Rect close = AdOverlay::CloseButtonRect(400, 800);
    Tap({close.x + close.w / 2, close.y + close.h / 2});
    EXPECT_FALSE(AdOverlay::IsShowing());
    EXPECT_EQ(result, false);
    EXPECT_EQ(counter->presses, 0) << "the press that closed the advert stays with it";

    // This press also proves that the counter works, so the zeros above come from the overlay and
    // not from a component that never updates.
    Tap({200, 400});
    EXPECT_EQ(counter->presses, 1) << "input reaches the game again";
}

TEST_F(AdOverlayTest, OnlyOneAdvertAtATime) {
    ASSERT_TRUE(Open(5.0f));
    EXPECT_FALSE(AdOverlay::Open("other", 1.0f, [](bool) { FAIL() << "a second advert must not run"; }));
    AdOverlay::Close();
    EXPECT_EQ(result, false);
    EXPECT_TRUE(Open(1.0f));
}

// The step an advert ends in: the countdown counts each frame's real time from the frame after
// the one that opened it, a press on the close button ends it in the frame that takes the
// press, and a press in the countdown's last frame leaves it completed.
enum class OpensIn { BetweenFrames, TheQueue, AnUpdate };   // of the first step for the last two

struct EndingCase {
    const char* name;
    OpensIn opens;
    float seconds;
    int closeBeforeStep;   // the close button is pressed just before this step; 0 never
    int endsInStep;
    bool completed;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndingCase; failures then show the case's name.
void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class AdOverlayEndingTest : public AdOverlayTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(AdOverlayEndingTest, EndsInItsFrame) {
    const EndingCase& c = GetParam();
    struct Opener : Component {
        std::function<void()> open;
        void Update() override {
            // Emptied before the call, so the advert is opened in the first Update only, though
            // the component goes on updating.
            if (open) std::exchange(open, nullptr)();
        }
    };
    // ASSERT_TRUE returns from this lambda only; after a refused Open the loop still runs and the
    // checks below it fail on an empty result.
    auto open = [&] { ASSERT_TRUE(Open(c.seconds)); };
    if (c.opens == OpensIn::BetweenFrames) open();
    if (c.opens == OpensIn::TheQueue) MainThread::Post(open);
    if (c.opens == OpensIn::AnUpdate) GameObject::Create("opener")->AddComponent<Opener>()->open = open;
    const Rect close = AdOverlay::CloseButtonRect(400, 800);
    int endedIn = 0;
    for (int step = 1; step <= 120 && endedIn == 0; ++step) {
        if (step == c.closeBeforeStep) Input::InjectPointerDown(close.x + close.w / 2, close.y + close.h / 2);
        Step();
        if (result.has_value()) endedIn = step;
    }
    EXPECT_EQ(endedIn, c.endsInStep);
    EXPECT_EQ(result, c.completed);
    EXPECT_FALSE(AdOverlay::IsShowing());
}

// At 60 frames a second 0.51 s ends between frame 30 (0.5 s) and frame 31 (about 0.517 s), so
// small rounding errors cannot move the ending. Opened between frames, it is counted in steps 1 to
// 31; opened inside step 1, in steps 2 to 32. Zero seconds shift the same way, from step 1 to step
// 2. A press before step 31 meets a countdown that runs out in that very step, so the view counts
// as completed.
INSTANTIATE_TEST_SUITE_P(
    Endings, AdOverlayEndingTest,
    ::testing::Values(EndingCase{"CountdownRunsOut", OpensIn::BetweenFrames, 0.51f, 0, 31, true},
                      EndingCase{"CountdownOpenedInTheQueue", OpensIn::TheQueue, 0.51f, 0, 32, true},
                      EndingCase{"CountdownOpenedInAnUpdate", OpensIn::AnUpdate, 0.51f, 0, 32, true},
                      EndingCase{"ZeroSecondsEndInTheNextFrame", OpensIn::BetweenFrames, 0.0f, 0, 1, true},
                      EndingCase{"ZeroSecondsOpenedInTheQueue", OpensIn::TheQueue, 0.0f, 0, 2, true},
                      EndingCase{"CloseButton", OpensIn::BetweenFrames, 0.51f, 10, 10, false},
                      EndingCase{"CloseButtonInTheLastFrame", OpensIn::BetweenFrames, 0.51f, 31, 31, true},
                      EndingCase{"CloseButtonBeforeTheFirstCount", OpensIn::BetweenFrames, 0.51f, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdOverlayDrawTest, CoversTheWholeScreen) {
    EngineOptions options;
    options.render = RenderMode::Offscreen;
    options.width = 120;
    options.height = 200;
    Engine eng{options};
    AdOverlay::Reset();
    ASSERT_TRUE(AdOverlay::Open("Test network", 5.0f, [](bool) {}));
    eng.Step(1.0f / 60);
    int w = 0, h = 0;
    auto pixels = eng.GetRenderer().ReadPixels(w, h);
    AdOverlay::Reset();
    if (pixels.empty()) GTEST_SKIP() << "no off-screen renderer here";
    ASSERT_EQ(w, 120);
    // A corner away from the close button shows the advert's dark backdrop.
    const std::size_t corner = (static_cast<std::size_t>(h - 2) * w + 1) * 4;
    EXPECT_LT(pixels[corner], 30);
    EXPECT_LT(pixels[corner + 2], 40);
}

// The loop draws the advert over the engine it opened in, and over no other.
TEST(AdOverlayDrawTest, ShowsOverTheEngineItOpenedInOnly) {
    Engine outer{EngineOptions{}};
    AdOverlay::Reset();
    ASSERT_TRUE(AdOverlay::Open("Test network", 5.0f, [](bool) {}));
    {
        Engine inner{EngineOptions{}};
        // The measured count stands for the advert's texts; each drawing gets a fresh renderer, so
        // the counts do not add up.
        testsupport::FakeRenderer drawn;
        inner.DrawScreenInto(drawn);
        EXPECT_EQ(drawn.measured, 0) << "no advert texts over another engine";
    }
    testsupport::FakeRenderer drawn;
    outer.DrawScreenInto(drawn);
    EXPECT_GT(drawn.measured, 0) << "the advert's texts";
    AdOverlay::Reset();
    testsupport::FakeRenderer after;
    outer.DrawScreenInto(after);
    EXPECT_EQ(after.measured, 0) << "taken down";
}

// An advert left up by an engine that went is neither drawn nor in the way, also when the next
// engine is made in the very storage of the gone one.
TEST(AdOverlayDrawTest, AnAdvertLeftUpByAGoneEngineIsNotDrawnAndMakesWay) {
    AdOverlay::Reset();
    std::optional<Engine> eng;
    eng.emplace(EngineOptions{});
    ASSERT_TRUE(AdOverlay::Open("Test network", 5.0f, [](bool) { ADD_FAILURE() << "a gone engine's advert reports nothing"; }));
    eng.reset();
    // emplace builds the new engine at the address of the old one, so an overlay that told engines
    // apart by address alone would take it for the owner.
    eng.emplace(EngineOptions{});
    testsupport::FakeRenderer drawn;
    eng->DrawScreenInto(drawn);
    EXPECT_EQ(drawn.measured, 0) << "no advert texts over the new engine";
    std::optional<bool> result;
    ASSERT_TRUE(AdOverlay::Open("Next network", 0.0f, [&](bool completed) { result = completed; }));
    eng->Step(1.0f / 60);
    EXPECT_EQ(result, true) << "the new advert counts down in the new engine";
    AdOverlay::Reset();
}

}  // namespace

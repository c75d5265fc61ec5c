/*
 * Steps a panel by hand to check easing curves, style transitions and scheduled callbacks, so time
 * is the sum of the deltas given to Update. Most tests build a small document, change a class or
 * an inline style, and read the resolved values between frames. The update that first sees a style
 * change starts its clock at zero, so a check at time T comes T / 0.05 + 1 updates after the
 * change. Scheduled items have no such extra frame: the first update already counts towards their
 * delay.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Transition.h"

using namespace engine::ui;
using uitest::PanelFixture;

namespace {

// Seconds per update. The loop counts below are worked out from it, so a new value means
// recounting them.
constexpr float kFrame = 0.05f;

TEST(Easing, CurvesStartAtZeroAndEndAtOne) {
    // Walks the enum by value: this relies on EaseInOutBounce being the last enumerator, and a
    // curve added after it would go untested.
    for (int e = 0; e <= static_cast<int>(Easing::EaseInOutBounce); ++e) {
        const auto easing = static_cast<Easing>(e);
        EXPECT_NEAR(Ease(easing, 0), 0, 1e-4) << EasingName(easing);
        EXPECT_NEAR(Ease(easing, 1), 1, 1e-4) << EasingName(easing);
    }
    EXPECT_NEAR(Ease(Easing::Linear, 0.25f), 0.25f, 1e-6);
    EXPECT_NEAR(Ease(Easing::EaseInOut, 0.5f), 0.5f, 1e-3) << "symmetric";
    EXPECT_GT(Ease(Easing::EaseOutBack, 0.7f), 1.0f) << "ease-out-back overshoots";
    EXPECT_LT(Ease(Easing::EaseIn, 0.3f), 0.3f);
    EXPECT_GT(Ease(Easing::EaseOut, 0.3f), 0.3f);
}

TEST(Transitions, ClassChangeAnimatesToTheEndValueAtItsDuration) {
    PanelFixture f(R"(<Style>
        .card { opacity: 0; transition: opacity 0.5s linear; }
        .card.shown { opacity: 1; }
      </Style><VisualElement name="c" class="card"/>)");
    Element& c = f.Get("c");
    EXPECT_FLOAT_EQ(c.Resolved().Opacity(), 0.0f) << "the first style applies without a transition";
    c.AddClass("shown");
    f.panel.Update(kFrame);   // the change is seen; time starts now
    EXPECT_FLOAT_EQ(c.Resolved().Opacity(), 0.0f);
    for (int i = 0; i < 5; ++i) f.panel.Update(kFrame);
    EXPECT_NEAR(c.Resolved().Opacity(), 0.5f, 1e-4) << "halfway at 0.25 s";
    for (int i = 0; i < 5; ++i) f.panel.Update(kFrame);
    EXPECT_FLOAT_EQ(c.Resolved().Opacity(), 1.0f) << "the end value at 0.5 s";
    // A finished transition leaves the list and asks for no more updates, so a settled panel can
    // rest.
    EXPECT_TRUE(c.Transitions().empty());
    EXPECT_FALSE(f.panel.NeedsUpdate());
}

TEST(Transitions, InlineChangeWithDelayEasingAndLayoutProperty) {
    PanelFixture f(R"(<VisualElement name="toast" style="position: absolute; height: 10px; width: 10px; left: -1600px"/>)");
    Element& t = f.Get("toast");
    // The lists pair up by position, so left gets 0.3 s, EaseOutBack and the 0.1 s delay.
    t.Style().SetTransitionProperty({"left", "opacity", "scale"});
    t.Style().SetTransitionDuration({0.3f, 0.3f, 0.21f});
    t.Style().SetTransitionTimingFunction({Easing::EaseOutBack, Easing::EaseInOut, Easing::EaseOutBack});
    t.Style().SetTransitionDelay({0.1f});
    // Takes in the transition settings while left is still -1600, so that the change after it is
    // animated.
    f.panel.Update(kFrame);
    t.Style().SetLeft(Length::Px(0));
    f.panel.Update(kFrame);
    f.panel.Update(kFrame);   // 0.05 s: still in the delay
    EXPECT_FLOAT_EQ(t.Resolved().Left().value, -1600.0f);
    EXPECT_FLOAT_EQ(t.Layout().x, -1600.0f);
    for (int i = 0; i < 5; ++i) f.panel.Update(kFrame);   // 0.30 s: 0.2 s into 0.3 s of ease-out-back
    const float expected = -1600.0f + 1600.0f * Ease(Easing::EaseOutBack, 0.2f / 0.3f);
    EXPECT_NEAR(t.Resolved().Left().value, expected, 0.5f);
    EXPECT_NEAR(t.Layout().x, expected, 0.5f) << "left changes layout each frame";
    // The clock reaches 0.45 s, past the end at 0.1 + 0.3 = 0.4 s, so the value is exactly the
    // target.
    for (int i = 0; i < 3; ++i) f.panel.Update(kFrame);
    EXPECT_FLOAT_EQ(t.Resolved().Left().value, 0.0f);
    EXPECT_FLOAT_EQ(t.Layout().x, 0.0f);
}

TEST(Transitions, ARetargetStartsFromTheShownValue) {
    PanelFixture f(R"(<VisualElement name="e" style="opacity: 0; transition: opacity 1s linear"/>)");
    Element& e = f.Get("e");
    e.Style().SetOpacity(1);
    // The first update starts the clock and the other ten make 0.5 s.
    for (int i = 0; i < 11; ++i) f.panel.Update(kFrame);   // 0.5 s in
    EXPECT_NEAR(e.Resolved().Opacity(), 0.5f, 1e-4);
    e.Style().SetOpacity(0);
    f.panel.Update(kFrame);
    EXPECT_NEAR(e.Resolved().Opacity(), 0.5f, 1e-4) << "no jump";
    // The new run has only 0.5 to cover but takes the full second: half way it shows 0.5 * (1 -
    // 0.5) = 0.25.
    for (int i = 0; i < 10; ++i) f.panel.Update(kFrame);
    EXPECT_NEAR(e.Resolved().Opacity(), 0.25f, 1e-4) << "from 0.5 down to 0 over 1 s";
}

TEST(Transitions, PropertiesNotListedChangeAtOnce) {
    PanelFixture f(R"(<VisualElement name="e" style="opacity: 0; transition-property: left; transition-duration: 1s"/>)");
    Element& e = f.Get("e");
    e.Style().SetOpacity(1);
    f.panel.Update(kFrame);
    EXPECT_FLOAT_EQ(e.Resolved().Opacity(), 1.0f);
    e.Style().SetScale(Scale{0.8f, 0.8f, 1});
    f.panel.Update(kFrame);
    EXPECT_FLOAT_EQ(e.Resolved().Scale().x, 0.8f);
}

TEST(Scheduler, RunsAfterItsDelayAndCanBeCancelled) {
    PanelFixture f(R"(<VisualElement name="p"/>)");
    Element& p = f.Get("p");
    int popped = 0, hidden = 0, ticks = 0;
    // Delays are in milliseconds, while Update takes seconds.
    p.Schedule().Execute([&] { ++popped; }).StartingIn(150);
    ScheduledItem hide = p.Schedule().Execute([&] { ++hidden; }).StartingIn(2000);
    // Runs at 100, 200, 300, 400 and 500 ms, which gives the five ticks below.
    ScheduledItem repeat = p.Schedule().Execute([&] { ++ticks; }).StartingIn(100).Every(100);
    for (int i = 0; i < 2; ++i) f.panel.Update(0.05f);
    EXPECT_EQ(popped, 0);
    f.panel.Update(0.05f);
    EXPECT_EQ(popped, 1) << "150 ms";
    for (int i = 0; i < 7; ++i) f.panel.Update(0.05f);   // 500 ms
    EXPECT_EQ(ticks, 5);
    repeat.Pause();
    hide.Pause();
    EXPECT_FALSE(hide.IsActive());
    // Brings the total to 2.5 s, past the 2000 ms of the paused item.
    for (int i = 0; i < 40; ++i) f.panel.Update(0.05f);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(popped, 1);
}

TEST(Scheduler, OnlyAttachedElementsAdvance) {
    Panel panel;
    auto loose = std::make_unique<Element>();
    int ran = 0;
    loose->Schedule().Execute([&] { ++ran; }).StartingIn(10);
    panel.Update(1.0f);
    EXPECT_EQ(ran, 0);
    panel.AddDocument(std::move(loose));
    panel.Update(0.02f);
    EXPECT_EQ(ran, 1);
}

TEST(Scheduler, AnActionMayDestroyItsElement) {
    PanelFixture f(R"(<VisualElement name="p"><VisualElement name="c"/></VisualElement>)");
    Element& c = f.Get("c");
    int after = 0;
    // Removes the element from inside its own callback. The second item is due in the same update
    // but must be dropped with it.
    c.Schedule().Execute([&] { c.RemoveFromParent(); });
    c.Schedule().Execute([&] { ++after; });
    f.panel.Update(0.02f);
    // Looks the element up by name, because the reference c may no longer be valid.
    EXPECT_FALSE(f.root->Q("c"));
    EXPECT_EQ(after, 0);
}

}  // namespace

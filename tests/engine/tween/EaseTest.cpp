/*
 * Checks easing curves against values worked out by hand, at their two ends, and in their
 * defaults. An Ease is built from an EaseType, and Evaluate maps a progress from 0 to 1 to an
 * eased value, which may leave that range for the back and elastic curves.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::tween::Ease;
using engine::tween::EaseType;

namespace {

struct Point {
    EaseType type;
    float t;
    float expected;
};

TEST(Ease, KnownPoints) {
    // The InOut curves are sampled in both halves where these differ: InOutQuad gives 2 * 0.25^2 =
    // 0.125 at 0.25 and 1 - 2 * 0.25^2 = 0.875 at 0.75.
    const Point points[] = {
        {EaseType::Linear, 0.3f, 0.3f},
        {EaseType::InQuad, 0.5f, 0.25f},
        {EaseType::OutQuad, 0.5f, 0.75f},
        {EaseType::InOutQuad, 0.25f, 0.125f},
        {EaseType::InOutQuad, 0.75f, 0.875f},
        {EaseType::InCubic, 0.5f, 0.125f},
        {EaseType::OutCubic, 0.5f, 0.875f},
        {EaseType::InOutCubic, 0.25f, 0.0625f},
        {EaseType::InOutCubic, 0.75f, 0.9375f},
        {EaseType::InSine, 0.5f, 0.2928932f},
        {EaseType::OutSine, 0.5f, 0.7071068f},
        {EaseType::InOutSine, 0.25f, 0.1464466f},
        {EaseType::InOutSine, 0.5f, 0.5f},
        {EaseType::InBack, 0.5f, -0.0876975f},
        {EaseType::OutBack, 0.5f, 1.0876975f},
        {EaseType::InOutBack, 0.5f, 0.5f},
        {EaseType::OutElastic, 0.1f, 1.25f},  // 2^-1 * sin((0.1 - 0.075) * 2pi / 0.3) + 1
        {EaseType::InOutElastic, 0.5f, 0.5f},
    };
    for (const auto& p : points)
        EXPECT_NEAR(Ease(p.type).Evaluate(p.t), p.expected, 1e-5f) << static_cast<int>(p.type) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop relies on InOutElastic being the last enumerator; a type added after it would not
    // be tested.
    for (int i = 0; i <= static_cast<int>(EaseType::InOutElastic); ++i) {
        const Ease e(static_cast<EaseType>(i));
        EXPECT_NEAR(e.Evaluate(0), 0, 1e-5f) << i;
        EXPECT_NEAR(e.Evaluate(1), 1, 1e-5f) << i;
    }
}

TEST(Ease, DefaultIsOutQuad) {
    EXPECT_EQ(Ease().type, EaseType::OutQuad);
    EXPECT_EQ(engine::tween::kDefaultEase, EaseType::OutQuad);
}

TEST(Ease, BackOvershootIsAdjustable) {
    Ease gentle(EaseType::OutBack);
    gentle.overshoot = 0;  // no overshoot: plain out-cubic
    // Both sides come to 1 + (0.5 - 1)^3 = 0.875.
    EXPECT_NEAR(gentle.Evaluate(0.5f), Ease(EaseType::OutCubic).Evaluate(0.5f), 1e-6f);
}

}  // namespace

/*
 * Works out the value a property shows partway through a transition. Current turns elapsed time
 * into progress, Ease bends that progress along a curve, and Interpolate mixes the two end values
 * with the result. No state is kept or changed here: advancing elapsed is left to the owner of the
 * transition.
 */
#include "engine/ui/Transition.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

// CSS cubic-bezier(x1, y1, x2, y2) solved for x by Newton steps with a bisection fallback.
float CubicBezier(float x1, float y1, float x2, float y2, float x) {
    // One coordinate of the curve at parameter t. The end points are fixed at 0 and 1, so the u *
    // u * u term drops out and t * t * t has no factor.
    auto bez = [](float a, float b, float t) {
        const float u = 1 - t;
        return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
    };
    auto slope = [](float a, float b, float t) {
        const float u = 1 - t;
        return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
    };
    // The curve gives x and y in terms of t, so the t belonging to x must be found before y can be
    // read.
    float t = x;
    for (int i = 0; i < 8; ++i) {
        const float err = bez(x1, x2, t) - x;
        if (std::fabs(err) < 1e-6f) return bez(y1, y2, t);
        const float d = slope(x1, x2, t);
        // Dividing by a nearly flat slope would throw the next guess far away, so bisection takes
        // over.
        if (std::fabs(d) < 1e-6f) break;
        t -= err / d;
    }
    // Bisection needs the x coordinate to rise with t, which holds while x1 and x2 lie in [0, 1],
    // as they do in the calls from Ease.
    float lo = 0, hi = 1;
    t = x;
    for (int i = 0; i < 30; ++i) {
        const float v = bez(x1, x2, t);
        if (std::fabs(v - x) < 1e-6f) break;
        if (v < x) lo = t;
        else hi = t;
        t = (lo + hi) / 2;
    }
    return bez(y1, y2, t);
}

float BounceOut(float t) {
    const float n = 7.5625f, d = 2.75f;
    // Each arc is a parabola around its own low point. The first reaches 7.5625 / (2.75 * 2.75) =
    // 1 at t = 1 / 2.75; the second dips to 0.75 at t = 1.5 / 2.75.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float Ease(Easing e, float t) {
    // Outside [0, 1] the square roots of the circular curves could get negative input and return
    // NaN.
    t = std::clamp(t, 0.0f, 1.0f);
    const float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1;
    switch (e) {
        case Easing::Linear: return t;
        case Easing::Ease: return CubicBezier(0.25f, 0.1f, 0.25f, 1.0f, t);
        case Easing::EaseIn: return CubicBezier(0.42f, 0, 1, 1, t);
        case Easing::EaseOut: return CubicBezier(0, 0, 0.58f, 1, t);
        case Easing::EaseInOut: return CubicBezier(0.42f, 0, 0.58f, 1, t);
        case Easing::EaseInSine: return 1 - std::cos(t * kPi / 2);
        case Easing::EaseOutSine: return std::sin(t * kPi / 2);
        case Easing::EaseInOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Easing::EaseInCubic: return t * t * t;
        case Easing::EaseOutCubic: return 1 - std::pow(1 - t, 3.0f);
        // The halves meet in the middle: 4 * 0.125 and 1 - 1 / 2 both give 0.5.
        case Easing::EaseInOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Easing::EaseInCirc: return 1 - std::sqrt(1 - t * t);
        case Easing::EaseOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Easing::EaseInOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        case Easing::EaseInElastic:
            // The ends are returned exactly because the formula misses one: at t = 0 it gives
            // about -0.0005.
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Easing::EaseOutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Easing::EaseInOutElastic: {
            if (t == 0 || t == 1) return t;
            const float c5 = 2 * kPi / 4.5f;
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                            : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5)) / 2 + 1;
        }
        case Easing::EaseInBack: return c3 * t * t * t - c1 * t * t;
        case Easing::EaseOutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Easing::EaseInOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Easing::EaseInBounce: return 1 - BounceOut(1 - t);
        case Easing::EaseOutBounce: return BounceOut(t);
        case Easing::EaseInOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    return t;
}

StyleValue Interpolate(const StyleValue& from, const StyleValue& to, float t) {
    // This also protects the std::get calls below, which throw when the alternatives differ.
    if (from.index() != to.index()) return to;
    if (auto* a = std::get_if<float>(&from)) return Lerp(*a, std::get<float>(to), t);
    if (auto* a = std::get_if<Length>(&from)) {
        const Length& b = std::get<Length>(to);
        if (a->unit != b.unit || !a->IsDefinite()) return to;
        return Length{Lerp(a->value, b.value, t), a->unit};
    }
    if (auto* a = std::get_if<engine::Color>(&from)) {
        const engine::Color& b = std::get<engine::Color>(to);
        return engine::Color{Lerp(a->r, b.r, t), Lerp(a->g, b.g, t), Lerp(a->b, b.b, t), Lerp(a->a, b.a, t)};
    }
    if (auto* a = std::get_if<Scale>(&from)) {
        const Scale& b = std::get<Scale>(to);
        return Scale{Lerp(a->x, b.x, t), Lerp(a->y, b.y, t), Lerp(a->z, b.z, t)};
    }
    if (auto* a = std::get_if<Translate>(&from)) {
        const Translate& b = std::get<Translate>(to);
        // One axis with a change of unit makes both axes jump.
        if (a->x.unit != b.x.unit || a->y.unit != b.y.unit) return to;
        return Translate{Length{Lerp(a->x.value, b.x.value, t), a->x.unit}, Length{Lerp(a->y.value, b.y.value, t), a->y.unit}};
    }
    return to;
}

StyleValue ActiveTransition::Current() const {
    // A negative delay starts partway in: delay -1, duration 2 and elapsed 0 give progress 0.5.
    if (elapsed <= delay) return from;
    if (duration <= 0 || Finished()) return to;
    return Interpolate(from, to, Ease(easing, (elapsed - delay) / duration));
}

}  // namespace engine::ui

/*
 * Maps progress to eased progress with one closed formula per curve type. InBack and OutElastic
 * are the base shapes; the other back and elastic curves mirror them as 1 - f(1 - t) or join two
 * half-size copies at t = 0.5. EvaluateCurve does not clamp t itself, only OutElastic pins its
 * ends.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float InBack(float t, float s) { return t * t * ((s + 1) * t - s); }

float OutElastic(float t, float a, float p) {
    // Exact ends: at t = 1 the decaying sine can still be off by up to amp / 1024.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // An amplitude below 1 would not reach the end value; clamp it like the usual formulation.
    const float amp = std::max(a, 1.0f);
    // Phase shift that makes the sine term -1 at t = 0, so the curve starts at 0. With amp 1 and p
    // 0.3 it is p / 4 = 0.075; an amp below 1 would make asin return NaN.
    const float s = p / (2 * kPi) * std::asin(1 / amp);
    return amp * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

}  // namespace

float Ease::EvaluateCurve(float t) const {
    switch (type) {
        case EaseType::Linear: return t;
        case EaseType::InQuad: return t * t;
        case EaseType::OutQuad: return -t * (t - 2);
        case EaseType::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case EaseType::InCubic: return t * t * t;
        case EaseType::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case EaseType::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case EaseType::InSine: return 1 - std::cos(t * kPi / 2);
        case EaseType::OutSine: return std::sin(t * kPi / 2);
        case EaseType::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case EaseType::InBack: return InBack(t, overshoot);
        case EaseType::OutBack: return 1 - InBack(1 - t, overshoot);
        case EaseType::InOutBack: {
            const float s = overshoot * 1.525f;
            // InBack(1, s) is 1 for any s, so both halves meet at 0.5.
            if (t < 0.5f) return 0.5f * InBack(2 * t, s);
            return 0.5f * (2 - InBack(2 - 2 * t, s));
        }
        case EaseType::InElastic: return 1 - OutElastic(1 - t, amplitude, period);
        case EaseType::OutElastic: return OutElastic(t, amplitude, period);
        case EaseType::InOutElastic:
            if (t < 0.5f) return 0.5f * (1 - OutElastic(1 - 2 * t, amplitude, period * 1.5f));
            return 0.5f * OutElastic(2 * t - 1, amplitude, period * 1.5f) + 0.5f;
    }
    return t;
}

}  // namespace engine::tween

#pragma once

namespace engine::tween {

enum class EaseType {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
};

// An easing curve: maps progress t in [0, 1] to eased progress (0 -> 0, 1 -> 1; back and
// elastic curves overshoot in between). A small value type, cheap to copy.
struct Ease {
    EaseType type = EaseType::OutQuad;
    // Back curves: how far they overshoot. Elastic curves: amplitude (>= 1) and period.
    float overshoot = 1.70158f;
    float amplitude = 1.0f;
    float period = 0.3f;

    constexpr Ease() = default;
    constexpr Ease(EaseType t) : type(t) {}  // NOLINT: implicit on purpose, `SetEase(EaseType::InQuad)`

    // Linear is answered inline: every sequence's timeline runs on it each frame.
    float Evaluate(float t) const { return type == EaseType::Linear ? t : EvaluateCurve(t); }
    // The same figures as Evaluate, always through the curve table.
    float EvaluateCurve(float t) const;
    friend bool operator==(const Ease&, const Ease&) = default;
};

// The ease a new tween gets when none is set.
inline constexpr EaseType kDefaultEase = EaseType::OutQuad;
// Sequences run their timeline linearly unless told otherwise.
inline constexpr EaseType kDefaultSequenceEase = EaseType::Linear;

}  // namespace engine::tween

#pragma once
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

// Straight-line interpolation of the value types tweens animate (t may leave [0, 1] for
// overshooting eases).
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

namespace detail {

// Tweens one value from what the getter reads when the tween starts to a fixed end value.
template <class T>
class PropertyTweener final : public TweenCore {
public:
    PropertyTweener(std::function<T()> getter, std::function<void(T)> setter, T end)
        : setter_(std::move(setter)), end_(end), getter_(std::move(getter)) {}

    T StartValue() const { return start_; }
    T EndValue() const { return end_; }

protected:
    void Startup() override { start_ = getter_ ? getter_() : T{}; }
    void Render(float eased, int, int) override {
        if (setter_) setter_(Lerp(start_, end_, eased));
    }
    void RenderStart() override {
        if (setter_) setter_(start_);
    }

private:
    // What every frame reads first; the getter runs once, at the start.
    std::function<void(T)> setter_;
    T start_{};
    T end_;
    std::function<T()> getter_;
};

}  // namespace detail
}  // namespace engine::tween

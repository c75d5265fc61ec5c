#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

// How a shake moves: strength per axis, direction changes per second, how far (in degrees) each
// new direction may stray from the exact reversal, whole-unit snapping and a fading amplitude.
struct ShakeSettings {
    Vec3 strength{1, 1, 1};
    int vibrato = 10;
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;
};

namespace detail {

// Shakes a position around the value it had when the shake started, along a path of random
// points drawn from the engine's random source when the shake starts (so a seeded source gives
// the same shake every run). The path ends back at the start position.
class ShakeTweener final : public TweenCore {
public:
    ShakeTweener(std::function<Vec3()> getter, std::function<void(Vec3)> setter, ShakeSettings settings)
        : getter_(std::move(getter)), setter_(std::move(setter)), settings_(settings) {}

    const std::vector<Vec3>& Offsets() const { return offsets_; }
    Vec3 Origin() const { return origin_; }

protected:
    void Startup() override;
    void Render(float eased, int, int) override;
    void RenderStart() override {
        if (setter_) setter_(origin_);
    }

private:
    std::function<Vec3()> getter_;
    std::function<void(Vec3)> setter_;
    ShakeSettings settings_;
    Vec3 origin_{};
    std::vector<Vec3> offsets_;  // first and last are zero
};

}  // namespace detail
}  // namespace engine::tween

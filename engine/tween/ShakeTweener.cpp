/*
 * Plays a random zigzag around a start position. Startup reads the origin and fills offsets_ once;
 * Render spreads eased progress evenly over the segments between those points and writes origin
 * plus offset. Startup has to run first, as Render does nothing with fewer than two points.
 */
#include "engine/tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine::tween::detail {

void ShakeTweener::Startup() {
    origin_ = getter_ ? getter_() : Vec3{};
    // One direction change per 1/vibrato s, at least one swing out and back.
    const int swings = std::max(1, static_cast<int>(std::lround(static_cast<float>(settings_.vibrato) * duration)));
    // Cleared so that another Startup rebuilds the path. Vibrato 10 over 0.5 s gives 5 swings,
    // hence 7 points with the zero ends and 6 segments.
    offsets_.clear();
    offsets_.push_back({});
    constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
    float angle = Random::Range(0.0f, 360.0f);
    float depth = Random::Range(0.0f, 360.0f);  // the z swing has its own phase
    const float spread = std::clamp(settings_.randomness, 0.0f, 180.0f);
    for (int i = 0; i < swings; ++i) {
        if (i > 0) {
            // Swing back roughly the opposite way; randomness lets the direction stray.
            angle += 180.0f + (spread > 0 ? Random::Range(-spread, spread) : 0.0f);
            depth += 180.0f + (spread > 0 ? Random::Range(-spread, spread) : 0.0f);
        }
        // With 5 swings the fade gives 1, 0.8, 0.6, 0.4 and 0.2.
        const float amount =
            settings_.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
        Vec3 offset{std::cos(angle * kDegToRad) * settings_.strength.x * amount,
                    std::sin(angle * kDegToRad) * settings_.strength.y * amount,
                    std::cos(depth * kDegToRad) * settings_.strength.z * amount};
        offsets_.push_back(offset);
    }
    offsets_.push_back({});
}

void ShakeTweener::Render(float eased, int, int) {
    if (!setter_ || offsets_.size() < 2) return;
    const int segments = static_cast<int>(offsets_.size()) - 1;
    // The clamp keeps overshooting eases inside the path.
    const float along = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
    // At eased 1 with 6 segments, along is 6; index stops at 5 and f becomes 1, which lands on the
    // last point without reading past it.
    const int index = std::min(static_cast<int>(along), segments - 1);
    const float f = along - static_cast<float>(index);
    const Vec3 a = offsets_[index], b = offsets_[index + 1];
    Vec3 p = origin_ + Vec3{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
    if (settings_.snapping) p = {std::round(p.x), std::round(p.y), std::round(p.z)};
    setter_(p);
}

}  // namespace engine::tween::detail

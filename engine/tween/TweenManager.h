#pragma once
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class Object;
}

namespace engine::tween {
namespace detail {
class TweenCore;
}

// Runs every free-standing tween once a frame from the engine clock (scaled or unscaled time per
// tween). Tweens created during a tick start at the next one; tweens killed during a tick are
// skipped and dropped at its end, so callbacks may create and kill tweens freely. A tween whose
// target object was destroyed stops quietly, without running its callbacks.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The running engine's manager.
    static TweenManager& Current();

    void Add(std::shared_ptr<detail::TweenCore> tween);
    void Tick(float deltaTime, float unscaledDeltaTime);

    // Kills every live tween (nested ones included) that animates the object; returns how many.
    int KillTarget(const Object* target, bool complete);
    // Kills every live tween; returns how many free-standing tweens it reached.
    int KillAll(bool complete);
    // Stops every tween without running callbacks (engine shutdown).
    void KillAllQuietly();
    // Live free-standing tweens (nested ones are counted by their sequence).
    std::size_t Count() const;

private:
    void Collect(std::vector<std::shared_ptr<detail::TweenCore>>& out) const;

    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> added_;  // join at the next tick
};

}  // namespace engine::tween

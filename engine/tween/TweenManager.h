#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Object.h"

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

    // Sets the object a tween animates and files the tween under it.
    void SetTarget(const std::shared_ptr<detail::TweenCore>& tween, Ref<Object> target);
    // Kills every live tween (nested ones included) that animates the object; returns how many
    // (a sequence killed with its children counts once). Costs what the object has, whatever
    // else runs; the object's tweens die in the order they were given it.
    int KillTarget(const Object* target, bool complete);
    // Kills every live tween; returns how many free-standing tweens it reached.
    int KillAll(bool complete);
    // Stops every tween without running callbacks (engine shutdown).
    void KillAllQuietly();
    // Live free-standing tweens (nested ones are counted by their sequence).
    std::size_t Count() const;
    // Objects with tweens filed under them; dead tweens leave at the end of the tick they die in.
    std::size_t TargetCount() const { return byTarget_.size(); }

    // One tween filed under its target: the pointer tells it apart while it is being dropped.
    struct Filed {
        const detail::TweenCore* core;
        std::weak_ptr<detail::TweenCore> tween;
    };

private:
    void Collect(std::vector<std::shared_ptr<detail::TweenCore>>& out) const;
    // Takes a dead tween, and a dead sequence's children, out of the target index.
    void Unindex(detail::TweenCore& tween);

    std::unordered_map<const Object*, std::vector<Filed>> byTarget_;
    std::vector<std::shared_ptr<detail::TweenCore>> active_;
    std::vector<std::shared_ptr<detail::TweenCore>> added_;  // join at the next tick
};

}  // namespace engine::tween

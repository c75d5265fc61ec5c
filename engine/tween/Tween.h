#pragma once
#include <functional>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakeTweener.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

class Sequence;

namespace detail {
// Gives a tween its target through the running engine's manager, which files it there.
void SetTweenTarget(const std::shared_ptr<TweenCore>& tween, Ref<Object> target);
}  // namespace detail

// Weak handle to a tween: copyable, outlives the tween (then every call is a harmless no-op and
// IsActive() is false). The setters chain: `To(...).SetEase(EaseType::InQuad).SetDelay(0.2f)`.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenCore> core) : core_(core) {}

    // True while the tween exists and has not been killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Inside a sequence.
    bool IsNested() const;
    // Seconds on the tween's own clock (its delay included).
    float Elapsed() const;
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    void Pause();
    void Play();
    void TogglePause();
    // Back to the start (and paused); the start delay is waited again when includeDelay.
    void Rewind(bool includeDelay = true);
    // Back to the start and playing; the delay (unchanged) is waited again when includeDelay.
    void Restart(bool includeDelay = true);
    // Ends the tween; complete = jump to the end and run its completion handlers first.
    void Kill(bool complete = false);
    // Jumps to the end and completes (an endless tween: the end of its current loop).
    void Complete();
    // Adds a completion handler after the ones the tween has (onComplete stays).
    void AddCompleteHandler(std::function<void()> handler);

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.Lock() == b.Lock(); }

    // Internal: the live tween or nullptr.
    std::shared_ptr<detail::TweenCore> Lock() const;

protected:
    std::weak_ptr<detail::TweenCore> core_;
};

// The chaining setters, returning the handle's own type.
template <class Self>
class TweenSettings : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetDelay(float seconds) { return Do([&](auto& c) { c.delay = seconds < 0 ? 0 : seconds; }); }
    Self& SetEase(Ease e) { return Do([&](auto& c) { c.ease = e; }); }
    // count -1 = forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        return Do([&](auto& c) {
            c.loops = count < 0 ? -1 : (count == 0 ? 1 : count);
            c.loopType = type;
        });
    }
    // Run on real time, unaffected by the time scale.
    Self& SetUnscaledTime(bool unscaled = true) { return Do([&](auto& c) { c.unscaled = unscaled; }); }
    // With auto-kill off a finished tween stays (at its end) until killed, and can be restarted.
    Self& SetAutoKill(bool autoKill) { return Do([&](auto& c) { c.autoKill = autoKill; }); }
    // The object the tween animates: kill-by-target finds it, and its destruction stops it.
    template <class T>
    Self& SetTarget(const Ref<T>& target) {
        if (auto c = Lock()) detail::SetTweenTarget(c, Ref<Object>(target));
        return static_cast<Self&>(*this);
    }
    Self& OnStart(std::function<void()> f) { return Do([&](auto& c) { c.Handlers().onStart = std::move(f); }); }
    Self& OnUpdate(std::function<void()> f) { return Do([&](auto& c) { c.Handlers().onUpdate = std::move(f); }); }
    Self& OnStepComplete(std::function<void()> f) { return Do([&](auto& c) { c.Handlers().onStepComplete = std::move(f); }); }
    Self& OnComplete(std::function<void()> f) { return Do([&](auto& c) { c.Handlers().onComplete = std::move(f); }); }
    Self& OnKill(std::function<void()> f) { return Do([&](auto& c) { c.Handlers().onKill = std::move(f); }); }

private:
    template <class F>
    Self& Do(F&& f) {
        if (auto c = Lock()) f(*c);
        return static_cast<Self&>(*this);
    }
};

// A property tween or a sequence seen as one tween.
class Tween : public TweenSettings<Tween> {
public:
    using TweenSettings<Tween>::TweenSettings;
};

// A timeline of tweens, intervals and callbacks; it owns its children. Build it before it first
// runs (it runs from the next frame); later changes are refused with a warning.
class Sequence : public TweenSettings<Sequence> {
public:
    using TweenSettings<Sequence>::TweenSettings;
    // A new, empty sequence in the running engine's manager.
    static Sequence Create();

    // At the current end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the same start as the tween appended or inserted last.
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float time, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    operator Tween() const { return Tween(Lock()); }  // NOLINT: a sequence is a tween
};

// Tweens a value through a getter and a setter to `end` over `duration` seconds, starting from
// the value the getter reads when the tween starts (after its delay). Runs from the next frame.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end, float duration);
Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// Shakes a position around its value at the start; ends where it started. Linear by default.
Tween Shake(std::function<Vec3()> getter, std::function<void(Vec3)> setter, float duration, ShakeSettings settings);

// Kills every tween (nested ones included) whose target is the object; returns how many.
int KillTarget(const Object* target, bool complete = false);
template <class T>
int KillTarget(const Ref<T>& target, bool complete = false) {
    return KillTarget(static_cast<const Object*>(target.Get()), complete);
}
int KillAll(bool complete = false);

}  // namespace engine::tween

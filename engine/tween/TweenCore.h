#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine::tween {

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop plays backwards
};

namespace detail {

class SequenceCore;

struct TweenHandlers {
    std::function<void()> onUpdate, onStepComplete, onStart, onComplete, onKill;
    std::vector<std::function<void()>> extraOnComplete;  // run after onComplete, in order
};

// The time-driven state of one tween (a property tween or a sequence). Time and progress are
// kept apart: Goto(position) turns a position on the tween's own clock (start delay included)
// into loop and eased progress and hands that to Render. Owned by the manager while it runs on
// its own, or by its sequence once nested; user handles only hold weak pointers.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Settings and state come first and the handlers live apart: a frame reads every running
    // tween, and most tweens have no handler.
    // --- settings ---
    float delay = 0;
    float duration = 0;  // one loop
    int loops = 1;       // -1 = forever
    LoopType loopType = LoopType::Restart;
    Ease ease{kDefaultEase};
    bool unscaled = false;
    bool autoKill = true;
    bool hasTarget = false;

    // --- state ---
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool playing = true;
    float position = 0;  // on the tween's own clock, delay included
    int loop = 0;
    int finishedLoops = 0;
    SequenceCore* parent = nullptr;  // set while nested: the sequence owns this tween

private:
    // Beside the state: every frame asks it for an update handler.
    std::unique_ptr<TweenHandlers> handlers_;

public:
    Ref<Object> target;  // the object the tween animates; its death stops the tween quietly
    // The object the manager files the tween under (compared, never dereferenced); set through
    // TweenManager::SetTarget.
    const Object* indexedUnder = nullptr;

    // The tween's handlers, made on first use.
    TweenHandlers& Handlers();

    // Delay plus every loop; a large number for endless tweens.
    float FullDuration() const { return loops < 0 ? kForever : delay + duration * static_cast<float>(loops < 1 ? 1 : loops); }
    static constexpr float kForever = 1e30f;
    bool TargetDead() const { return hasTarget && !target; }
    bool IsNested() const { return parent != nullptr; }

    // Moves the tween to a position on its own clock, rendering it and running its callbacks.
    void Goto(float newPosition) {
        if (!StepInside(newPosition)) GotoFull(newPosition);
    }
    // The common frame, inline for the frame loops: a started single-loop tween without an update
    // handler moving inside its run shows the eased progress (the figures Goto would show) and
    // answers true; otherwise nothing happens and it answers false, leaving the move to Goto.
    bool StepInside(float newPosition) {
        if (killed || !started || loops != 1 || loop != 0 || finishedLoops != 0 || !(duration > 0)) return false;
        if (Handler(&TweenHandlers::onUpdate)) return false;
        const float inner = newPosition - delay;
        if (!(inner > 0 && inner < duration && newPosition < FullDuration())) return false;
        position = newPosition;
        completed = false;
        Render(ease.Evaluate(inner / duration), 0, 0);
        return true;
    }
    // Advances a free-standing tween by one frame's time.
    void Advance(float dt) { Goto(position + dt); }
    // Jumps to the end (an endless tween: the end of its current loop) and completes.
    void Complete();
    // Kills the tween, completing it first when asked. Runs onKill. Idempotent.
    void Kill(bool complete);
    // Stops the tween without running any callback (its target is gone, or the engine shuts down).
    void KillQuietly();
    // Back to the start (the delay waited again when includeDelay), paused or playing.
    void Rewind(bool includeDelay);
    void Restart(bool includeDelay);

protected:
    // First time the tween leaves its delay: capture start values.
    virtual void Startup() {}
    // Show eased progress e of loop `loop`; `previousLoop` is the loop shown before (-1: none).
    virtual void Render(float eased, int previousLoop, int loop) = 0;
    // Rewinding: show the start again (a no-op when the tween never started).
    virtual void RenderStart() { Render(ease.Evaluate(0), loop, 0); }
    virtual void OnKilled(bool quietly) { (void)quietly; }

private:
    // Goto for every move but the common frame: starting, looping, completing, going back.
    void GotoFull(float newPosition);
    // The handler `member` of handlers_, or null when none is set.
    std::function<void()>* Handler(std::function<void()> TweenHandlers::*member) const {
        TweenHandlers* h = handlers_.get();
        return h && h->*member ? &(h->*member) : nullptr;
    }

    bool inUpdate_ = false;
    void RunCompleteHandlers();
    void ResetTo(bool includeDelay);
};

}  // namespace detail
}  // namespace engine::tween

#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine::tween::detail {
TweenHandlers& TweenCore::Handlers() {
    if (!handlers_) handlers_ = std::make_unique<TweenHandlers>();
    return *handlers_;
}

void TweenCore::GotoFull(float newPosition) {
    if (killed) return;
    const float full = FullDuration();
    const float previous = position;
    position = std::clamp(newPosition, 0.0f, full);
    if (position < full) completed = false;

    // 1. Still waiting out the delay: nothing to show, unless we moved back from a started run.
    if (position < delay) {
        if (started && position < previous) {
            RenderStart();
            loop = 0;
            finishedLoops = 0;
        }
        return;
    }

    // 2. First step past the delay: capture start values.
    if (!started) {
        started = true;
        Startup();
        if (auto* h = Handler(&TweenHandlers::onStart)) (*h)();
        if (killed) return;
    }

    // 3. Loop and progress within the loop. An exact loop boundary shows the end of the loop
    //    that just finished rather than the start of the next one. One division serves the loop,
    //    the progress and the finished-loop count: this runs for every tween every frame.
    const int loopCount = loops < 0 ? -1 : std::max(loops, 1);
    const float inner = position - delay;
    int newLoop = 0;
    float fraction = 1;
    int finished = loopCount > 0 ? loopCount : 0;
    if (duration > 0) {
        const float loopsDone = inner / duration;
        if (loopCount == 1) {
            // A single loop: the same figures as below without the rounding.
            fraction = std::min(loopsDone, 1.0f);
            finished = loopsDone >= 1 ? 1 : 0;
        } else {
            const float done = std::floor(loopsDone);
            newLoop = static_cast<int>(done);
            float local = inner - static_cast<float>(newLoop) * duration;
            if (newLoop > 0 && local <= 0) {
                --newLoop;
                local = duration;
            }
            if (loopCount > 0 && newLoop >= loopCount) {
                newLoop = loopCount - 1;
                local = duration;
            }
            fraction = std::clamp(local / duration, 0.0f, 1.0f);
            finished = loopCount > 0 ? static_cast<int>(std::min(done, static_cast<float>(loopCount)))
                                     : static_cast<int>(std::min(done, 1e9f));
        }
    } else if (loopCount > 0) {
        newLoop = loopCount - 1;
    }
    const bool backwards = loopType == LoopType::Yoyo && newLoop % 2 == 1;
    const float eased = ease.Evaluate(backwards ? 1 - fraction : fraction);

    const int previousLoop = loop;
    loop = newLoop;
    Render(eased, previousLoop, newLoop);
    if (killed) return;
    // An update handler that moves its own tween (say, kills it completing) re-enters here; the
    // inner pass does not call it again.
    if (auto* h = Handler(&TweenHandlers::onUpdate); h && !inUpdate_) {
        inUpdate_ = true;
        (*h)();
        inUpdate_ = false;
        if (killed) return;
    }
    // Loops finished so far: one onStepComplete per newly finished loop.
    if (finished < finishedLoops) finishedLoops = finished;  // moved back
    while (finishedLoops < finished) {
        ++finishedLoops;
        if (auto* h = Handler(&TweenHandlers::onStepComplete)) (*h)();
        if (killed) return;
    }

    // 4. The end of the last loop.
    if (loopCount > 0 && position >= full && !completed) {
        completed = true;
        RunCompleteHandlers();
        // A handler may have restarted or killed the tween; only a tween still resting at its end
        // dies by itself. Nested tweens belong to their sequence and stay.
        if (!killed && completed && autoKill && !parent) Kill(false);
    }
}

void TweenCore::RunCompleteHandlers() {
    if (auto* h = Handler(&TweenHandlers::onComplete)) {
        auto handler = *h;  // the handler may replace itself
        handler();
    }
    if (!handlers_) return;
    // Handlers may add handlers; walk by index over a snapshot of the count.
    const std::size_t count = handlers_->extraOnComplete.size();
    for (std::size_t i = 0; i < count && i < handlers_->extraOnComplete.size(); ++i) {
        auto handler = handlers_->extraOnComplete[i];
        if (handler) handler();
    }
}

void TweenCore::Complete() {
    if (killed || completed) return;
    // An endless tween ends with the loop it is in.
    if (loops < 0) loops = loop + 1;
    Goto(FullDuration());
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    // Keep ourselves alive while callbacks run: they may drop the last owner.
    auto self = shared_from_this();
    if (complete) {
        Complete();
        if (killed) return;  // completing auto-killed it
    }
    killed = true;
    playing = false;
    OnKilled(false);
    if (auto* h = Handler(&TweenHandlers::onKill)) (*h)();
}

void TweenCore::KillQuietly() {
    if (killed) return;
    killed = true;
    playing = false;
    OnKilled(true);
}

void TweenCore::ResetTo(bool includeDelay) {
    if (started) RenderStart();
    loop = 0;
    finishedLoops = 0;
    position = includeDelay ? 0 : std::min(delay, FullDuration());
    completed = false;
}

void TweenCore::Rewind(bool includeDelay) {
    if (killed) return;
    ResetTo(includeDelay);
    playing = false;
}

void TweenCore::Restart(bool includeDelay) {
    if (killed) return;
    ResetTo(includeDelay);
    playing = true;
}

}  // namespace engine::tween::detail

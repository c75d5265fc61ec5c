#include "engine/ads/AdDispatch.h"

#include "engine/async/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::ads {
namespace {
double Now() { return World::Exists() ? Time::UnscaledTime() : 0.0; }
}  // namespace

AdDispatch::AdDispatch() : state_(std::make_shared<State>()) {}

void AdDispatch::Deliver(float delaySeconds, std::function<void()> work) {
    if (inline_) {
        work();
        return;
    }
    ++state_->pending;
    Schedule(state_, Now() + (delaySeconds > 0 ? delaySeconds : 0.0), std::move(work));
}

// The queue runs only what was posted before its drain, so re-posting a closure that is not
// due yet waits exactly one frame each time.
void AdDispatch::Schedule(std::weak_ptr<State> state, double due, std::function<void()> work) {
    MainThread::Post([state = std::move(state), due, work = std::move(work)]() mutable {
        auto live = state.lock();
        if (!live) return;  // cancelled
        if (Now() < due) {
            Schedule(std::move(state), due, std::move(work));
            return;
        }
        --live->pending;
        work();
    });
}

void AdDispatch::CancelAll() { state_ = std::make_shared<State>(); }

}  // namespace engine::ads

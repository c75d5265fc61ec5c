#include "engine/ads/AdDispatch.h"

#include "engine/async/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine::ads {
namespace {
double Now() { return World::Exists() ? Time::UnscaledTime() : 0.0; }
}  // namespace

AdDispatch::AdDispatch() : posted_(std::make_unique<Batch>()) {}

void AdDispatch::Deliver(float delaySeconds, std::function<void()> work) {
    if (inline_) {
        work();
        return;
    }
    ++posted_->pending;
    Schedule(MakeRef(posted_.get()), Now() + (delaySeconds > 0 ? delaySeconds : 0.0), std::move(work));
}

// The queue runs only what was posted before its drain, so re-posting a closure that is not
// due yet waits exactly one frame each time.
void AdDispatch::Schedule(Ref<Batch> batch, double due, std::function<void()> work) {
    MainThread::Post([batch = std::move(batch), due, work = std::move(work)]() mutable {
        if (!batch) return;  // cancelled, or the dispatch has gone
        if (Now() < due) {
            Schedule(std::move(batch), due, std::move(work));
            return;
        }
        --batch->pending;
        work();
    });
}

void AdDispatch::CancelAll() { posted_ = std::make_unique<Batch>(); }

}  // namespace engine::ads

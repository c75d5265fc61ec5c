#include "engine/routine/Routine.h"

#include "engine/routine/Drive.h"

namespace engine {

namespace detail {
RoutineFrame::~RoutineFrame() {
    if (handle) handle.destroy();
}
}  // namespace detail

bool RoutineHandle::IsRunning() const { return drive_ && !drive_->ended; }

bool Routine::MoveNext() {
    if (!frame_ || !frame_->handle || frame_->handle.done() || frame_->executing) return false;
    // Keep the frame alive while it runs, even if the last other copy is dropped inside the step.
    auto keep = frame_;
    keep->executing = true;
    keep->handle.resume();
    keep->executing = false;
    auto& promise = keep->handle.promise();
    if (promise.error) {
        auto error = promise.error;
        promise.error = nullptr;
        std::rethrow_exception(error);
    }
    return !keep->handle.done();
}

const Yieldable& Routine::Current() const {
    static const Yieldable none{NextFrame{}};
    if (!frame_ || !frame_->handle) return none;
    return frame_->handle.promise().current;
}

bool Routine::IsDone() const { return !frame_ || !frame_->handle || frame_->handle.done(); }

}  // namespace engine

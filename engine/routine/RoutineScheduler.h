#pragma once
#include <cstddef>
#include <memory>
#include <queue>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Trackable.h"
#include "engine/routine/Drive.h"
#include "engine/routine/Routine.h"

namespace engine {

// Runs routines: the first step inside Start, later steps from Tick once what they yielded is
// satisfied. Timed waits sit in wake-up queues, so waiting routines cost nothing per frame.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Starts the routine under the owner (the component it runs on; none = unowned) and runs its
    // first step now.
    // With a guard (any tracked object: a component, a view), the run ends quietly once the
    // guard is destroyed, before it would resume.
    RoutineHandle Start(Routine routine, Ref<Trackable> owner, Ref<Trackable> guard = {});
    // Stops a run: its remaining steps never run; waiters on it resume on the next tick.
    void Stop(const RoutineHandle& handle);
    // Stops every run of this owner that drives the given iterator.
    void StopIterator(const Trackable* owner, const Routine& routine);
    // Stops every run of the owner (its object was destroyed or deactivated).
    void StopAllOwnedBy(const Trackable* owner);
    // Sets the frame's scaled and real time at the frame's start: waits yielded from then on (in
    // Start or Update) count their whole duration from it.
    void BeginFrame(double time, double realTime);
    // Resumes every run whose wait is over, given the current scaled and real time.
    void Tick(double time, double realTime);
    // Runs that have not ended yet.
    std::size_t RunningCount() const { return running_; }

private:
    using DrivePtr = std::shared_ptr<detail::Drive>;
    struct Timed {
        double wake;
        std::uint64_t order;
        std::uint64_t seq;
        DrivePtr drive;
        bool operator>(const Timed& o) const { return wake != o.wake ? wake > o.wake : order > o.order; }
    };
    using TimedQueue = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

    DrivePtr StartDrive(Routine routine, Ref<Trackable> owner, bool hasOwner, Ref<Trackable> guard);
    void Resume(const DrivePtr& d);
    void Wait(const DrivePtr& d);
    void End(const DrivePtr& d);
    void StopDrive(const DrivePtr& d);

    double time_ = 0, realTime_ = 0;
    std::uint64_t order_ = 0;
    std::size_t running_ = 0;
    std::vector<std::pair<DrivePtr, std::uint64_t>> nextFrame_;
    std::vector<std::pair<DrivePtr, std::uint64_t>> conditions_;
    TimedQueue scaled_, real_;
    std::unordered_map<const Trackable*, std::vector<std::weak_ptr<detail::Drive>>> byOwner_;
};

}  // namespace engine

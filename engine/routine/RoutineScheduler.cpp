/*
 * Each run is a shared Drive that cycles between Resume, which advances its routine one step, and
 * Wait, which files it under whatever that step yielded: a queue, a list or another run's waiters.
 * Tick gathers the entries that are due into one batch and resumes them. A run that finishes,
 * fails or is stopped goes through End. Its queue entries are not searched for then; each carries
 * the run's waitSeq, and Tick drops those that no longer match or whose run has ended.
 */
#include "engine/routine/RoutineScheduler.h"

#include <exception>

#include "engine/base/Log.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    // Break waiter cycles so every frame is released.
    nextFrame_.clear();
    conditions_.clear();
    scaled_ = {};
    real_ = {};
}

RoutineHandle RoutineScheduler::Start(Routine routine, Ref<Trackable> owner, Ref<Trackable> guard) {
    const bool hasOwner = static_cast<bool>(owner);
    return RoutineHandle(StartDrive(std::move(routine), std::move(owner), hasOwner, std::move(guard)));
}

RoutineScheduler::DrivePtr RoutineScheduler::StartDrive(Routine routine, Ref<Trackable> owner, bool hasOwner,
                                                        Ref<Trackable> guard) {
    auto d = std::make_shared<detail::Drive>();
    d->hasGuard = static_cast<bool>(guard);
    d->guard = std::move(guard);
    d->routine = std::move(routine);
    d->owner = owner;
    // Kept apart from the Ref, since a null Ref alone can't tell an unowned run from one whose
    // owner is gone.
    d->hasOwner = hasOwner;
    ++running_;
    if (hasOwner) {
        auto& list = byOwner_[owner.Get()];
        // Drop ended entries now and then so long-lived owners don't grow their list forever.
        if (list.size() >= 64 && list.size() % 64 == 0) {
            std::erase_if(list, [](const auto& w) {
                auto p = w.lock();
                return !p || p->ended;
            });
        }
        // Listed before the first step, so a StopAllOwnedBy made inside that step finds this run.
        list.push_back(d);
    }
    Resume(d);
    return d;
}

void RoutineScheduler::Resume(const DrivePtr& d) {
    if (d->ended) return;
    if ((d->hasOwner && !d->owner) || (d->hasGuard && !d->guard)) {
        End(d);
        return;
    }
    // Stays false when the step throws, so a failed run ends like a finished one and its waiters
    // still resume.
    bool alive = false;
    try {
        alive = d->routine.MoveNext();
    } catch (const std::exception& e) {
        Log::Error(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
    if (d->ended) return;  // stopped from inside its own step
    if (!alive) {
        End(d);
        return;
    }
    d->pending = d->routine.Current();
    Wait(d);
}

void RoutineScheduler::Wait(const DrivePtr& d) {
    const std::uint64_t seq = ++d->waitSeq;
    auto& w = d->pending;
    if (auto* s = std::get_if<WaitForSeconds>(&w)) {
        // Counted from the last BeginFrame or Tick: with time_ at 10 and a wait of 2, the run
        // wakes in the first Tick at 12 or later. Equal wake times resume in the order they were
        // queued.
        scaled_.push({time_ + s->seconds, order_++, seq, d});
    } else if (auto* r = std::get_if<WaitForSecondsRealtime>(&w)) {
        real_.push({realTime_ + r->seconds, order_++, seq, d});
    } else if (std::holds_alternative<WaitUntil>(w) || std::holds_alternative<WaitWhile>(w)) {
        conditions_.emplace_back(d, seq);
    } else if (auto* h = std::get_if<RoutineHandle>(&w)) {
        const auto& target = h->DriveState();
        if (!target || target->ended)
            nextFrame_.emplace_back(d, seq);
        else
            target->waiters.push_back(d);
    } else if (auto* n = std::get_if<WaitNested>(&w)) {
        // The child takes its first step right here. Even if it ends in that step, the parent goes
        // on only in a later Tick.
        auto child = StartDrive(Routine(n->frame), d->owner, d->hasOwner, d->guard);
        d->nested = child;
        if (child->ended)
            nextFrame_.emplace_back(d, seq);
        else
            child->waiters.push_back(d);
    } else {
        nextFrame_.emplace_back(d, seq);
    }
}

void RoutineScheduler::End(const DrivePtr& d) {
    if (d->ended) return;
    // Set before anything else, so a repeated End returns at once and a nested child stopped below
    // doesn't queue this run again.
    d->ended = true;
    --running_;
    // A stopped timed run stays in its queue until its wake time, so its routine is let go now.
    d->routine = Routine();
    d->pending = NextFrame{};
    if (d->nested) {
        StopDrive(d->nested);
        d->nested.reset();
    }
    // Whoever waited on this run resumes on a later tick, never inside this call.
    for (auto& waiter : d->waiters)
        if (!waiter->ended) nextFrame_.emplace_back(waiter, waiter->waitSeq);
    d->waiters.clear();
}

void RoutineScheduler::StopDrive(const DrivePtr& d) { End(d); }

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.DriveState()) StopDrive(handle.DriveState());
}

void RoutineScheduler::StopIterator(const Trackable* owner, const Routine& routine) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end() || !routine.IsValid()) return;
    // Iterates a copy, because dropping a routine could run code that changes the owner's list.
    auto list = it->second;
    for (auto& w : list)
        if (auto d = w.lock(); d && !d->ended && d->routine == routine) StopDrive(d);
}

void RoutineScheduler::StopAllOwnedBy(const Trackable* owner) {
    auto it = byOwner_.find(owner);
    if (it == byOwner_.end()) return;
    auto list = std::move(it->second);
    // Erased so that a later object at the same address doesn't inherit this list.
    byOwner_.erase(it);
    for (auto& w : list)
        if (auto d = w.lock()) StopDrive(d);
}

void RoutineScheduler::BeginFrame(double time, double realTime) {
    time_ = time;
    realTime_ = realTime;
}

void RoutineScheduler::Tick(double time, double realTime) {
    time_ = time;
    realTime_ = realTime;
    // Collect first, resume after: nothing that becomes ready during this tick runs in it.
    std::vector<std::pair<DrivePtr, std::uint64_t>> ready;
    ready.swap(nextFrame_);
    while (!scaled_.empty() && scaled_.top().wake <= time_) {
        ready.emplace_back(scaled_.top().drive, scaled_.top().seq);
        scaled_.pop();
    }
    while (!real_.empty() && real_.top().wake <= realTime_) {
        ready.emplace_back(real_.top().drive, real_.top().seq);
        real_.pop();
    }
    if (!conditions_.empty()) {
        // Moved out first, as a condition may start a run that adds to conditions_ during the
        // loop.
        auto waiting = std::move(conditions_);
        conditions_.clear();
        for (auto& entry : waiting) {
            auto& d = entry.first;
            if (d->ended || d->waitSeq != entry.second) continue;
            bool done = true;
            try {
                if (auto* u = std::get_if<WaitUntil>(&d->pending))
                    done = !u->condition || u->condition();
                else if (auto* wh = std::get_if<WaitWhile>(&d->pending))
                    done = !wh->condition || !wh->condition();
            } catch (const std::exception& e) {
                Log::Error(std::string("routine wait condition threw: ") + e.what());
                End(d);
                continue;
            }
            if (done)
                ready.push_back(entry);
            else
                conditions_.push_back(entry);
        }
    }
    // Checked again because an earlier run in the batch may have stopped a later one.
    for (auto& [d, seq] : ready)
        if (!d->ended && d->waitSeq == seq) Resume(d);
}

}  // namespace engine

/*
 * Runs pushed jobs on one thread that sleeps on wake_ until there is work or a stop. Stopping does
 * not drop the queue: Run drains it, passing cancelled=true, so every accepted job is called once.
 * Jobs run outside the mutex and may therefore push more.
 */
#include "engine/backend/WorkQueue.h"

namespace engine::backend {

// thread_ is declared last, so the mutex, queue and flag exist before Run starts.
WorkQueue::WorkQueue() : thread_([this] { Run(); }) {}

WorkQueue::~WorkQueue() { Stop(); }

void WorkQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A job calling Stop must not join its own thread.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void WorkQueue::Push(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(job));
            // Null marks the job as queued; a moved-from function has no guaranteed state.
            job = nullptr;
        }
    }
    if (job) {
        job(true);
        return;
    }
    wake_.notify_all();
}

bool WorkQueue::SleepFor(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, duration, [this] { return stopping_; });
    return !stopping_;
}

bool WorkQueue::Stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

void WorkQueue::Run() {
    for (;;) {
        Job job;
        bool cancelled = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            cancelled = stopping_;
        }
        job(cancelled);
    }
}

}  // namespace engine::backend

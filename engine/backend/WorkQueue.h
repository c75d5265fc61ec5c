#pragma once
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine::backend {

// One worker thread running jobs strictly in the order they were pushed, one at a time.
class WorkQueue {
public:
    // `cancelled` is true for jobs still waiting when the queue shuts down.
    using Job = std::function<void(bool cancelled)>;

    WorkQueue();
    // Lets the running job finish (its sleeps end at once), cancels the waiting ones, joins.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    // Same as the destructor, earlier; jobs pushed afterwards are cancelled at once.
    void Stop();
    void Push(Job job);
    // Sleeps on the worker; false when the queue is shutting down (stop retrying then).
    bool SleepFor(std::chrono::milliseconds duration);
    bool Stopping() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace engine::backend

#include "engine/async/MainThread.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_queue;
}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(g_mutex);
    g_queue.push_back(std::move(work));
}

std::size_t MainThread::Drain() {
    // Runs on every frame: a frame with nothing posted allocates nothing, and the batch's room
    // goes back to the queue for the next posts.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(g_mutex);
        if (g_queue.empty()) return 0;
        batch.swap(g_queue);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("main-thread work failed: ") + e.what());
        }
    }
    const std::size_t ran = batch.size();
    batch.clear();
    std::lock_guard lock(g_mutex);
    if (g_queue.empty()) g_queue.swap(batch);
    return ran;
}

void MainThread::Clear() {
    std::lock_guard lock(g_mutex);
    g_queue.clear();
}

std::size_t MainThread::Pending() {
    std::lock_guard lock(g_mutex);
    return g_queue.size();
}

}  // namespace engine

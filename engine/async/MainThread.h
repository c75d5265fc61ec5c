#pragma once
#include <cstddef>
#include <functional>

namespace engine {

// Work handed to the main thread: posted from any thread, run by the frame loop once a frame.
class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs what was posted before this call (work posted meanwhile waits for the next drain).
    static std::size_t Drain();
    // Drops everything queued (a new engine starts clean).
    static void Clear();
    static std::size_t Pending();
};

}  // namespace engine

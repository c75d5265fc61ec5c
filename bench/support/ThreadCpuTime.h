#pragma once
// The calling thread's CPU clock, for timing a piece of work without what other threads and
// processes on the machine take.
#include <time.h>

namespace benchsupport {

// CPU seconds the calling thread has used so far; only differences between two calls mean anything.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace benchsupport

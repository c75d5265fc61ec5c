#pragma once
// The main thread's CPU time of each measured frame, for percentiles beside the benchmark's
// mean: a frame that stalls now and then shows in the 90th and 99th, not in the mean.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "bench/support/ThreadCpuTime.h"

namespace benchsupport {

class FrameTimes {
public:
    void Start() { start_ = ThreadCpuSeconds(); }
    void Stop() { ms_.push_back((ThreadCpuSeconds() - start_) * 1e3); }
    std::size_t Count() const { return ms_.size(); }
    // The frame time (ms) that `fraction` of the frames took at most; 0 without frames.
    double Percentile(double fraction) const {
        if (ms_.empty()) return 0;
        std::vector<double> sorted = ms_;
        const auto at = static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1));
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
        return sorted[at];
    }

private:
    double start_ = 0;
    std::vector<double> ms_;
};

}  // namespace benchsupport

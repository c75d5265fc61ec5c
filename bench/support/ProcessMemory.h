#pragma once
// The process's resident memory as the kernel counts it (/proc/self/status), and its peak,
// which a bench may start again before each scenario.
#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

namespace benchsupport {

struct ProcessMemory {
    double rssMb = 0;    // resident now (VmRSS)
    double peakMb = 0;   // the most resident since the start or the last ResetPeak (VmHWM)
};

inline ProcessMemory ReadProcessMemory() {
    ProcessMemory m;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream in(line);
        std::string key;
        double kb = 0;
        in >> key >> kb;
        if (key == "VmRSS:") m.rssMb = kb / 1024;
        if (key == "VmHWM:") m.peakMb = kb / 1024;
    }
    return m;
}

// Gives freed heap back to the system, then starts the peak again from what is resident now:
// a scenario's peak then counts from its own start, not from an earlier scenario's.
inline void ResetPeakMemory() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace benchsupport

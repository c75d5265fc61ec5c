#pragma once
// A console reporter that also keeps one value of each run by name, for the ratios a benchmark
// prints after its table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace benchsupport {

class RunValues : public benchmark::ConsoleReporter {
public:
    // `pick` gives the value kept of a run, or none to skip it.
    using Pick = std::function<std::optional<double>(const Run&)>;
    explicit RunValues(Pick pick, OutputOptions options = OO_Defaults) : ConsoleReporter(options), pick_(std::move(pick)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (const auto value = pick_(run)) {
                const std::string name = run.run_name.str();
                if (!byName_.count(name)) order_.push_back(name);
                byName_[name] = *value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The value kept of the run `name` (its full run name), none when it did not run.
    std::optional<double> Value(const std::string& name) const {
        const auto it = byName_.find(name);
        if (it == byName_.end()) return std::nullopt;
        return it->second;
    }
    // The names of the runs kept, in the order they ran.
    const std::vector<std::string>& Names() const { return order_; }

    // A run's CPU time per iteration in microseconds (`perSecond` 1e6) or nanoseconds (1e9), for
    // `pick`; with repetitions, the medians stand for the runs.
    static std::optional<double> CpuTime(const Run& run, double perSecond) {
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") return std::nullopt;
        double seconds = 1e-9;  // of one unit of the run's time
        switch (run.time_unit) {
            case benchmark::kSecond: seconds = 1; break;
            case benchmark::kMillisecond: seconds = 1e-3; break;
            case benchmark::kMicrosecond: seconds = 1e-6; break;
            default: break;
        }
        return run.GetAdjustedCPUTime() * seconds * perSecond;
    }
    static std::optional<double> CpuMicroseconds(const Run& run) { return CpuTime(run, 1e6); }
    static std::optional<double> CpuNanoseconds(const Run& run) { return CpuTime(run, 1e9); }

    // Picks the counter `name` of each plain (non-aggregate) run.
    static Pick IterationCounter(std::string name) {
        return [name = std::move(name)](const Run& run) {
            return run.run_type == Run::RT_Iteration ? Counter(run, name.c_str()) : std::nullopt;
        };
    }

    // Prints "a / b = ratio (a unit / b unit)" when both runs ran.
    void PrintRatio(const std::string& a, const std::string& b, const char* unit) const {
        const auto va = Value(a), vb = Value(b);
        if (!va || !vb || *vb <= 0) return;
        std::printf("  %-34s / %-34s = %8.2f  (%.1f %s / %.1f %s)\n", a.c_str(), b.c_str(), *va / *vb, *va, unit, *vb, unit);
    }

    // A run's counter, for `pick`.
    static std::optional<double> Counter(const Run& run, const char* name) {
        const auto it = run.counters.find(name);
        if (it == run.counters.end()) return std::nullopt;
        return it->second.value;
    }

private:
    Pick pick_;
    std::map<std::string, double> byName_;
    std::vector<std::string> order_;
};

}  // namespace benchsupport

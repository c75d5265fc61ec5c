#pragma once
// A console reporter that also keeps one value of each run by name, for the ratios a benchmark
// prints after its table.
#include <benchmark/benchmark.h>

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

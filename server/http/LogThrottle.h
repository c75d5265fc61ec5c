#pragma once
#include <cstdint>
#include <mutex>
#include <optional>

namespace server {

// Keeps a flood of like events (connections turned away) to one log line a period: the first
// event is logged at once, later ones are counted and logged together with the first event after
// the period has passed. Thread-safe; the caller hands in the time.
class LogThrottle {
public:
    explicit LogThrottle(std::int64_t periodMs) : periodMs_(periodMs) {}

    // Counts one event at `nowMs`; when a line is due, the events it stands for (this one and the
    // ones counted since the last line), else none.
    std::optional<std::uint64_t> Count(std::int64_t nowMs);
    // Every event counted so far, logged or not.
    std::uint64_t Total() const;

private:
    std::int64_t periodMs_;
    mutable std::mutex mutex_;
    std::optional<std::int64_t> lastLineMs_;
    std::uint64_t unlogged_ = 0;
    std::uint64_t total_ = 0;
};

}  // namespace server

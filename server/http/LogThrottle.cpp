#include "server/http/LogThrottle.h"

namespace server {

std::optional<std::uint64_t> LogThrottle::Count(std::int64_t nowMs) {
    std::lock_guard lock(mutex_);
    ++total_;
    ++unlogged_;
    // A clock set back counts as a new period rather than silencing the log.
    if (lastLineMs_ && nowMs - *lastLineMs_ < periodMs_ && nowMs >= *lastLineMs_) return std::nullopt;
    lastLineMs_ = nowMs;
    const std::uint64_t count = unlogged_;
    unlogged_ = 0;
    return count;
}

std::uint64_t LogThrottle::Total() const {
    std::lock_guard lock(mutex_);
    return total_;
}

}  // namespace server

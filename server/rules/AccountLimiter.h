#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Counts the new anonymous accounts of each source address in fixed windows of time, so one
// address cannot fill the database with accounts. Thread-safe.
class AccountLimiter {
public:
    // `perWindow` accounts per address in each `windowMs`; 0 means no limit.
    AccountLimiter(std::size_t perWindow, std::int64_t windowMs);

    struct Verdict {
        bool allowed = true;
        std::int64_t retryAfterMs = 0;          // refused: until the address's window ends
        std::size_t refusedInWindow = 0;        // refused: the refusals of this window so far, this one too
        std::size_t refusedInEndedWindow = 0;   // the refusals of the address's window that just ended
    };
    // Counts one new account for the address at `nowMs`; refused (nothing counted) when the
    // address has had its share of this window.
    Verdict Allow(const std::string& address, std::int64_t nowMs);

private:
    struct Window {
        std::int64_t startMs = 0;
        std::size_t count = 0;
        std::size_t refused = 0;
    };
    void ForgetEndedWindows(std::int64_t nowMs);

    std::size_t perWindow_;
    std::int64_t windowMs_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace server

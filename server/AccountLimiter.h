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

    // Counts one new account for the address at `nowMs`; false (nothing counted) when the address
    // has had its share of this window.
    bool Allow(const std::string& address, std::int64_t nowMs);

private:
    struct Window {
        std::int64_t startMs = 0;
        std::size_t count = 0;
    };
    void ForgetEndedWindows(std::int64_t nowMs);

    std::size_t perWindow_;
    std::int64_t windowMs_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
};

}  // namespace server

#include "server/rules/AccountLimiter.h"

namespace server {
namespace {
// Addresses tracked before ended windows are swept out (keeps memory flat under many addresses).
constexpr std::size_t kSweepAbove = 10000;
}  // namespace

AccountLimiter::AccountLimiter(std::size_t perWindow, std::int64_t windowMs) : perWindow_(perWindow), windowMs_(windowMs) {}

AccountLimiter::Verdict AccountLimiter::Allow(const std::string& address, std::int64_t nowMs) {
    Verdict verdict;
    if (perWindow_ == 0) return verdict;
    std::lock_guard lock(mutex_);
    if (windows_.size() > kSweepAbove) ForgetEndedWindows(nowMs);
    Window& window = windows_[address];
    // A clock set back also starts a new window rather than locking the address out.
    if (window.count == 0 || nowMs - window.startMs >= windowMs_ || nowMs < window.startMs) {
        verdict.refusedInEndedWindow = window.refused;
        window = Window{nowMs, 0, 0};
    }
    if (window.count >= perWindow_) {
        verdict.allowed = false;
        verdict.refusedInWindow = ++window.refused;
        verdict.retryAfterMs = window.startMs + windowMs_ - nowMs;
        return verdict;
    }
    ++window.count;
    return verdict;
}

void AccountLimiter::ForgetEndedWindows(std::int64_t nowMs) {
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (nowMs - it->second.startMs >= windowMs_) it = windows_.erase(it);
        else ++it;
    }
}

}  // namespace server

#include "server/AccountLimiter.h"

namespace server {
namespace {
// Addresses tracked before ended windows are swept out (keeps memory flat under many addresses).
constexpr std::size_t kSweepAbove = 10000;
}  // namespace

AccountLimiter::AccountLimiter(std::size_t perWindow, std::int64_t windowMs) : perWindow_(perWindow), windowMs_(windowMs) {}

bool AccountLimiter::Allow(const std::string& address, std::int64_t nowMs) {
    if (perWindow_ == 0) return true;
    std::lock_guard lock(mutex_);
    if (windows_.size() > kSweepAbove) ForgetEndedWindows(nowMs);
    Window& window = windows_[address];
    // A clock set back also starts a new window rather than locking the address out.
    if (window.count == 0 || nowMs - window.startMs >= windowMs_ || nowMs < window.startMs) window = Window{nowMs, 0};
    if (window.count >= perWindow_) return false;
    ++window.count;
    return true;
}

void AccountLimiter::ForgetEndedWindows(std::int64_t nowMs) {
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (nowMs - it->second.startMs >= windowMs_) it = windows_.erase(it);
        else ++it;
    }
}

}  // namespace server

#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/base/Trackable.h"

namespace engine {

// A registration with a source (a bus key, a callback list) that ends when this object goes,
// so a handler never outlives the owner that holds its subscription. Movable, not copyable.
// Ending it once the source itself is gone does nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // `cancel` undoes the registration on `source`; it is called at most once.
    Subscription(const Trackable& source, std::function<void()> cancel)
        : source_(source.LifeToken()), cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept
        : source_(std::move(other.source_)), cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            End();
            source_ = std::move(other.source_);
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { End(); }

    // Removes the registration now; nothing when it has ended or its source is gone.
    void End() {
        auto cancel = std::exchange(cancel_, nullptr);
        auto source = std::move(source_);
        if (cancel && source && source->alive) cancel();
    }
    // True while the registration is in place (held, not ended, source alive).
    bool Active() const { return cancel_ && source_ && source_->alive; }

private:
    std::shared_ptr<detail::Life> source_;
    std::function<void()> cancel_;
};

}  // namespace engine

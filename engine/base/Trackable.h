#pragma once
#include <memory>
#include <utility>

namespace engine {

namespace detail {
// Shared by a tracked object and every handle to it; `alive` drops when the object goes.
struct Life {
    bool alive = true;
};
}  // namespace detail

// Base of everything a weak handle (Ref<T>) may point at: engine objects, UI elements, views,
// advert listeners, buses. Handles, subscriptions and guarded callbacks read it as gone from
// the moment it is destroyed. A class that already has a Trackable base (through another
// parent) holds one as a member instead. Main thread only, like everything it tracks.
class Trackable {
public:
    Trackable() : life_(std::make_shared<detail::Life>()) {}
    ~Trackable() { EndLife(); }
    // A copy is a new object with a life of its own; handles keep following the original.
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }

    // The control block handles share (internal to handles and subscriptions).
    const std::shared_ptr<detail::Life>& LifeToken() const { return life_; }

protected:
    // Lets a class read as gone before its own members are torn down.
    void EndLife() noexcept { life_->alive = false; }

private:
    std::shared_ptr<detail::Life> life_;
};

// `fn` wrapped so that it does nothing once `owner` is gone: for a callback that may arrive
// after the object it calls into (an advert's answer, a deferred notice).
template <class F>
auto WhileAlive(const Trackable& owner, F fn) {
    return [life = owner.LifeToken(), fn = std::move(fn)](auto&&... args) mutable {
        if (life->alive) fn(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace engine

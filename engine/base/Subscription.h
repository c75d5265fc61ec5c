#pragma once
#include <concepts>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/base/Trackable.h"

namespace engine {

// A registration with a source (a bus key, a callback list) that ends when this object goes,
// so a handler never outlives the owner that holds its subscription. Movable, not copyable.
// Ending it once the source itself is gone does nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    // `cancel` undoes the registration on `source`; it is called at most once. A small plain
    // one (a list and a token) is kept in place, anything else on the heap.
    template <class F>
        requires std::invocable<std::decay_t<F>&>
    Subscription(const Trackable& source, F&& cancel) : source_(source.LifeToken()) {
        using Fn = std::decay_t<F>;
        if constexpr (sizeof(Fn) <= sizeof(Storage) && alignof(Fn) <= alignof(Storage) &&
                      std::is_trivially_copyable_v<Fn>) {
            ::new (static_cast<void*>(storage_.bytes)) Fn(std::forward<F>(cancel));
            op_ = [](Storage& s, bool run) {
                Fn fn = *std::launder(reinterpret_cast<Fn*>(s.bytes));   // the holder may go meanwhile
                if (run) fn();
            };
        } else {
            storage_.heap = new Fn(std::forward<F>(cancel));
            op_ = [](Storage& s, bool run) {
                std::unique_ptr<Fn> fn(static_cast<Fn*>(s.heap));
                if (run) (*fn)();
            };
        }
    }
    Subscription(Subscription&& other) noexcept
        : source_(std::move(other.source_)), storage_(other.storage_), op_(std::exchange(other.op_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            End();
            source_ = std::move(other.source_);
            storage_ = other.storage_;
            op_ = std::exchange(other.op_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { End(); }

    // Removes the registration now; nothing when it has ended or its source is gone.
    void End() {
        const auto op = std::exchange(op_, nullptr);
        if (!op) return;
        const bool run = source_ && source_->alive;
        source_.reset();
        op(storage_, run);
    }
    // True while the registration is in place (held, not ended, source alive).
    bool Active() const { return op_ && source_ && source_->alive; }

private:
    // The cancel itself (trivially copyable, so a move copies the bytes) or a heap copy of it.
    union Storage {
        alignas(void*) unsigned char bytes[2 * sizeof(void*)];
        void* heap;
    };
    // Runs (when `run`) and lets go of the cancel kept in the storage.
    using Op = void (*)(Storage&, bool run);

    std::shared_ptr<detail::Life> source_;
    Storage storage_{};
    Op op_ = nullptr;
};

}  // namespace engine

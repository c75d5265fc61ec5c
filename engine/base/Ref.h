#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/base/Trackable.h"

namespace engine {

// The one weak handle of the engine: refers to a Trackable object (a game object, a component,
// a UI element, a view) without owning it. Reads as none (false, nullptr, equal to a default
// handle) once the object has been destroyed, so it is safe to keep across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(T* object) {
        if (object) {
            life_ = static_cast<const Trackable*>(object)->LifeToken();
            ptr_ = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    // The object, or nullptr when there is none or it was destroyed.
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was given an object, alive or destroyed since (none otherwise).
    bool IsSet() const { return life_ != nullptr; }

    // A handle of another type to the same object, none when it is not a U.
    template <class U>
    Ref<U> Cast() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() {
        life_.reset();
        ptr_ = nullptr;
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

// A handle to `object`, of its own type.
template <class T>
Ref<T> MakeRef(T* object) {
    return Ref<T>(object);
}

}  // namespace engine

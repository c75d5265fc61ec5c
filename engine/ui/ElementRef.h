#pragma once
#include <memory>

namespace engine::ui {

class Element;

// A weak handle to an element: reads as none once the element is destroyed. Views keep these
// instead of raw pointers.
template <class T = Element>
class ElementRef {
public:
    ElementRef() = default;
    ElementRef(std::shared_ptr<Element*> token, T* element) : token_(std::move(token)), element_(element) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    ElementRef(const ElementRef<U>& other) : token_(other.Token()), element_(other.Get()) {}

    T* Get() const { return token_ && *token_ ? element_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    template <class U>
    bool operator==(const ElementRef<U>& other) const { return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get()); }
    // The same element as another type; none when it is not one.
    template <class U>
    ElementRef<U> Cast() const {
        U* u = dynamic_cast<U*>(Get());
        return u ? ElementRef<U>(token_, u) : ElementRef<U>();
    }
    const std::shared_ptr<Element*>& Token() const { return token_; }

private:
    std::shared_ptr<Element*> token_;
    T* element_ = nullptr;
};

}  // namespace engine::ui

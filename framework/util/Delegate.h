#pragma once
#include <functional>
#include <memory>
#include <utility>

namespace Parvell::Util {

template <class Signature>
class Delegate;

// A callable that knows what it is bound to, so two delegates built from the same object and
// the same method compare equal (a listener removes itself by building a fresh one). A
// default-constructed delegate is null. The target is not owned: register a bound delegate
// through a subscription held by the target (EventBus::Subscribe), which removes it when the
// target goes, or remove it by hand before then.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // Bound to a member function of an object: Delegate<void(int)>::Bind<&Foo::OnValue>(this).
    template <auto Method, class C>
    static Delegate Bind(C* target) {
        Delegate d;
        d.target_ = target;
        d.method_ = &kTag<Method>;
        d.call_ = [target](Args... args) -> R { return (target->*Method)(std::forward<Args>(args)...); };
        return d;
    }

    // Bound to a free or static function; equal to every other delegate of the same function.
    template <auto Function>
    static Delegate Free() {
        Delegate d;
        d.method_ = &kTag<Function>;
        d.call_ = [](Args... args) -> R { return Function(std::forward<Args>(args)...); };
        return d;
    }

    // Wraps any callable under a fresh identity: equal only to copies of this delegate.
    static Delegate FromCallable(std::function<R(Args...)> fn) {
        Delegate d;
        if (!fn) return d;
        d.token_ = std::make_shared<char>(0);
        d.method_ = d.token_.get();
        d.call_ = std::move(fn);
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    R operator()(Args... args) const { return call_(std::forward<Args>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a.target_ == b.target_ && a.method_ == b.method_;
    }

private:
    template <auto M>
    static constexpr char kTag = 0;  // one distinct address per bound method

    const void* target_ = nullptr;
    const void* method_ = nullptr;
    std::shared_ptr<char> token_;
    std::function<R(Args...)> call_;
};

}  // namespace Parvell::Util

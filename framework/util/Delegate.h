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
        d._target = target;
        d._method = &kTag<Method>;
        d._call = [target](Args... args) -> R { return (target->*Method)(std::forward<Args>(args)...); };
        return d;
    }

    // Bound to a free or static function; equal to every other delegate of the same function.
    template <auto Function>
    static Delegate Free() {
        Delegate d;
        d._method = &kTag<Function>;
        d._call = [](Args... args) -> R { return Function(std::forward<Args>(args)...); };
        return d;
    }

    // Wraps any callable under a fresh identity: equal only to copies of this delegate.
    static Delegate FromCallable(std::function<R(Args...)> fn) {
        Delegate d;
        if (!fn) return d;
        d._token = std::make_shared<char>(0);
        d._method = d._token.get();
        d._call = std::move(fn);
        return d;
    }

    explicit operator bool() const { return static_cast<bool>(_call); }
    R operator()(Args... args) const { return _call(std::forward<Args>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._target == b._target && a._method == b._method;
    }

private:
    template <auto M>
    static constexpr char kTag = 0;  // one distinct address per bound method

    const void* _target = nullptr;
    const void* _method = nullptr;
    std::shared_ptr<char> _token;
    std::function<R(Args...)> _call;
};

}  // namespace Parvell::Util

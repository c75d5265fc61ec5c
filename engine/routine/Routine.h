#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <variant>

namespace engine {

namespace detail {
struct Drive;
struct RoutineFrame;
}  // namespace detail

// Handle of one started run of a routine. May be none; stays comparable after the run ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<detail::Drive> drive) : drive_(std::move(drive)) {}
    // True while the run has neither ended nor been stopped.
    bool IsRunning() const;
    explicit operator bool() const { return drive_ != nullptr; }
    bool operator==(const RoutineHandle& other) const = default;
    const std::shared_ptr<detail::Drive>& DriveState() const { return drive_; }

private:
    std::shared_ptr<detail::Drive> drive_;
};

// Resume at the next frame.
struct NextFrame {};
// Resume once this many seconds of scaled time have passed.
struct WaitForSeconds {
    float seconds = 0;
};
// Resume once this many seconds of real (unscaled) time have passed.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
namespace detail {
// g++ 12 destroys a capturing lambda temporary written inside a co_yield expression twice.
// Conditions are therefore taken from trivially destructible temporaries (lambdas capturing
// `this`, references or plain values) or from named callables only.
template <class F>
constexpr bool kSafeCondition = std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>;
}  // namespace detail

// Resume at the first frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    WaitUntil() = default;
    template <class F>
    WaitUntil(F&& f) : condition(std::forward<F>(f)) {
        static_assert(detail::kSafeCondition<F>,
                      "name a condition that owns resources before yielding it (g++ 12 coroutine temporaries)");
    }
};
// Resume at the first frame on which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
    WaitWhile() = default;
    template <class F>
    WaitWhile(F&& f) : condition(std::forward<F>(f)) {
        static_assert(detail::kSafeCondition<F>,
                      "name a condition that owns resources before yielding it (g++ 12 coroutine temporaries)");
    }
};
// Start the routine (first step at once) and resume when it has ended.
struct WaitNested {
    std::shared_ptr<detail::RoutineFrame> frame;
};

using Yieldable = std::variant<NextFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile,
                               RoutineHandle, WaitNested>;

class Routine;

namespace detail {
struct RoutinePromise;
struct RoutineFrame {
    std::coroutine_handle<RoutinePromise> handle;
    bool executing = false;
    explicit RoutineFrame(std::coroutine_handle<RoutinePromise> h) : handle(h) {}
    RoutineFrame(const RoutineFrame&) = delete;
    RoutineFrame& operator=(const RoutineFrame&) = delete;
    ~RoutineFrame();
};
}  // namespace detail

// The iterator of a routine function (`engine::Routine F() { co_yield WaitForSeconds{1}; }`).
// Copies share one coroutine frame: a stopped routine keeps its position and can be driven
// again; the frame and its locals are destroyed when the last copy goes.
class Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(std::shared_ptr<detail::RoutineFrame> frame) : frame_(std::move(frame)) {}

    // Runs the routine to its next yield. False when it has finished (now or before).
    // An exception escaping the routine is rethrown here; the routine then counts as finished.
    bool MoveNext();
    // What the routine yielded last.
    const Yieldable& Current() const;
    bool IsDone() const;
    bool IsValid() const { return frame_ != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const Routine& other) const { return frame_ == other.frame_; }
    const std::shared_ptr<detail::RoutineFrame>& Frame() const { return frame_; }

    // Lets a routine yield another routine to run it nested.
    operator WaitNested() const { return WaitNested{frame_}; }

private:
    std::shared_ptr<detail::RoutineFrame> frame_;
};

namespace detail {
struct RoutinePromise {
    Yieldable current{NextFrame{}};
    std::exception_ptr error;

    Routine get_return_object() {
        return Routine(std::make_shared<RoutineFrame>(std::coroutine_handle<RoutinePromise>::from_promise(*this)));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t) {
        current = NextFrame{};
        return {};
    }
    std::suspend_always yield_value(const NextFrame& w) {
        current = w;
        return {};
    }
    std::suspend_always yield_value(const WaitForSeconds& w) {
        current = w;
        return {};
    }
    std::suspend_always yield_value(const WaitForSecondsRealtime& w) {
        current = w;
        return {};
    }
    // By reference: g++ 12 mishandles by-value coroutine arguments that own resources.
    std::suspend_always yield_value(const WaitUntil& w) {
        current = w;
        return {};
    }
    std::suspend_always yield_value(const WaitWhile& w) {
        current = w;
        return {};
    }
    std::suspend_always yield_value(const RoutineHandle& h) {
        current = h;
        return {};
    }
    std::suspend_always yield_value(const Routine& r) {
        current = WaitNested{r.Frame()};
        return {};
    }
};
}  // namespace detail

}  // namespace engine

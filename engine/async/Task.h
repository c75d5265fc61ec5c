#pragma once
#include <coroutine>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/async/MainThread.h"
#include "engine/base/Log.h"

namespace engine {

template <class T>
class Task;

namespace detail {

// Result slot shared by a task, its awaiter and (for completion sources) another thread.
template <class T>
struct TaskState {
    std::mutex mutex;
    bool done = false;
    // Completions from a completion source always resume through the main-thread queue.
    bool resumeOnQueue = false;
    bool claimed = false;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};

    // Marks the state done and resumes whoever awaits it.
    void Complete() {
        std::coroutine_handle<> cont;
        {
            std::lock_guard lock(mutex);
            done = true;
            cont = std::exchange(continuation, {});
        }
        if (!cont) return;
        if (resumeOnQueue)
            MainThread::Post([cont] { cont.resume(); });
        else
            cont.resume();
    }
};

template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() {
        if (state->resumeOnQueue) return false;
        std::lock_guard lock(state->mutex);
        return state->done;
    }
    void await_suspend(std::coroutine_handle<> h) {
        bool post = false;
        {
            std::lock_guard lock(state->mutex);
            if (state->done)
                post = true;
            else
                state->continuation = h;
        }
        if (post) MainThread::Post([h] { h.resume(); });
    }
    T await_resume() {
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> h) noexcept {
            auto state = h.promise().state;
            // Nobody holds the task any more and it failed: say so instead of losing the error.
            if (state->error && state.use_count() <= 2 && !state->continuation) {
                try {
                    std::rethrow_exception(state->error);
                } catch (const std::exception& e) {
                    Log::Error(std::string("unobserved task failure: ") + e.what());
                } catch (...) {
                    Log::Error("unobserved task failure");
                }
            }
            h.destroy();
            state->Complete();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->error = std::current_exception(); }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& v) {
        this->state->value = std::forward<U>(v);
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    Task<void> get_return_object();
    void return_void() {}
};

}  // namespace detail

// Result of an awaited call. Starts at once; may be awaited, polled or dropped (fire and
// forget). Awaiting a completion source's task always resumes on the main thread.
template <class T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsDone() const {
        if (!state_) return false;
        std::lock_guard lock(state_->mutex);
        return state_->done;
    }
    bool IsFaulted() const { return IsDone() && state_->error != nullptr; }
    std::exception_ptr Error() const { return state_ ? state_->error : nullptr; }
    // The result of a finished task; rethrows its failure. Throws when it has not finished.
    decltype(auto) Result() const {
        if (!IsDone()) throw std::logic_error("task has not finished");
        if (state_->error) std::rethrow_exception(state_->error);
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*state_->value);
    }

    detail::TaskAwaiter<T> operator co_await() const { return {state_}; }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(this->state);
}
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(this->state); }
}  // namespace detail

// The producing side of a task, completed from any thread.
template <class T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) { state_->resumeOnQueue = true; }

    Task<T> GetTask() const { return Task<T>(state_); }

    template <class U = T>
    void SetResult(U&& value) requires(!std::is_void_v<T>) {
        if (!Claim()) return;
        state_->value = std::forward<U>(value);
        state_->Complete();
    }
    void SetResult() requires std::is_void_v<T> {
        if (!Claim()) return;
        state_->Complete();
    }
    void SetException(std::exception_ptr error) {
        if (!Claim()) return;
        state_->error = std::move(error);
        state_->Complete();
    }

private:
    // Only the first completion counts.
    bool Claim() {
        std::lock_guard lock(state_->mutex);
        if (state_->done || state_->claimed) return false;
        state_->claimed = true;
        return true;
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

// A task that has already finished with the value (awaiting it still resumes through the
// main-thread queue, like every completion-source task).
template <class T>
Task<std::decay_t<T>> CompletedTask(T&& value) {
    TaskCompletionSource<std::decay_t<T>> source;
    source.SetResult(std::forward<T>(value));
    return source.GetTask();
}
inline Task<void> CompletedTask() {
    TaskCompletionSource<void> source;
    source.SetResult();
    return source.GetTask();
}

}  // namespace engine

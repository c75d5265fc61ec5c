#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/base/Trackable.h"

namespace engine {

// Handlers called in the order they were added, each until the Subscription that Add returned
// ends. Handlers may do anything while a call runs, calls included: a handler ended before its
// turn is skipped, one added joins from the next call, and a list destroyed by one of its
// handlers ends the call there (the running handler keeps its captures until it returns).
// Neither copyable nor movable: subscriptions refer to it. Main thread only.
template <class... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    ~CallbackList();

    // Adds `handler` (an empty one is never called) for as long as the subscription is held.
    Subscription Add(Handler handler);
    // Calls every handler in place when the call begins, in the order they were added.
    void Invoke(Args... args);
    // Handlers in place (ended ones not counted, ones added during a call counted).
    std::size_t Count() const { return live_; }
    bool Empty() const { return live_ == 0; }

private:
    using Token = std::uint64_t;   // 0: ended while a call ran, dropped when the calls are over
    struct Entry {
        Token token;
        Handler fn;
    };
    // One Invoke under way, on its caller's stack; nested calls link to the one outside them.
    struct Call {
        explicit Call(CallbackList& list) : list(list), outer(list.call_) { list.call_ = this; }
        ~Call() {
            if (listGone) return;
            list.call_ = outer;
            if (!outer) list.Settle();
        }
        CallbackList& list;
        Call* outer;
        bool listGone = false;
        std::vector<Entry> kept;   // the handlers of a list destroyed during the call
    };

    void Remove(Token token);
    // Once no call runs: drops ended entries and lets the added ones join.
    void Settle();

    std::vector<Entry> entries_;   // never reallocated while a call runs
    std::vector<Entry> joining_;   // added while a call runs
    Call* call_ = nullptr;         // the innermost call under way
    Token next_ = 0;
    std::size_t live_ = 0;
    bool hasEnded_ = false;        // entries_ holds entries ended during a call
    Trackable life_;
};

template <class... Args>
CallbackList<Args...>::~CallbackList() {
    if (!call_) return;
    // The handlers now running live in entries_: the outermost call keeps them until it returns.
    Call* outermost = call_;
    for (Call* c = call_; c; c = c->outer) {
        c->listGone = true;
        outermost = c;
    }
    outermost->kept = std::move(entries_);
}

template <class... Args>
Subscription CallbackList<Args...>::Add(Handler handler) {
    const Token token = ++next_;
    (call_ ? joining_ : entries_).push_back(Entry{token, std::move(handler)});
    ++live_;
    return Subscription(life_, [this, token] { Remove(token); });
}

template <class... Args>
void CallbackList<Args...>::Invoke(Args... args) {
    if (entries_.empty()) return;
    Call call(*this);
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = entries_[i];
        if (entry.token == 0 || !entry.fn) continue;
        entry.fn(args...);
        if (call.listGone) return;   // `this` is gone
    }
}

template <class... Args>
void CallbackList<Args...>::Remove(Token token) {
    auto same = [token](const Entry& e) { return e.token == token; };
    if (auto it = std::find_if(joining_.begin(), joining_.end(), same); it != joining_.end()) {
        joining_.erase(it);
        --live_;
        return;
    }
    auto it = std::find_if(entries_.begin(), entries_.end(), same);
    if (it == entries_.end()) return;
    --live_;
    if (call_) {
        it->token = 0;   // it may be the handler running now: its function stays until the call ends
        hasEnded_ = true;
    } else {
        entries_.erase(it);
    }
}

template <class... Args>
void CallbackList<Args...>::Settle() {
    if (hasEnded_) {
        std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
        hasEnded_ = false;
    }
    if (!joining_.empty()) {
        entries_.insert(entries_.end(), std::make_move_iterator(joining_.begin()), std::make_move_iterator(joining_.end()));
        joining_.clear();
    }
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/base/Trackable.h"

namespace Parvell::UI::Event {

// A multicast callback: handlers run in the order they were added; raising an empty list does
// nothing. Each handler stays until the subscription Add returned ends.
// A handler added or removed while the list is being raised takes effect from the next raise.
template <typename... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;

    // Adds `handler` for as long as the returned subscription is held (a list that has gone
    // first is left alone).
    engine::Subscription Add(Handler handler) {
        const Token token = ++_nextToken;
        _handlers.emplace_back(token, std::move(handler));
        return engine::Subscription(_life, [this, token] { Remove(token); });
    }

    void Invoke(Args... args) const {
        const auto snapshot = _handlers;  // handlers may add or remove during the raise
        for (const auto& [token, handler] : snapshot) {
            if (handler) handler(args...);
        }
    }

    std::size_t Count() const { return _handlers.size(); }
    bool Empty() const { return _handlers.empty(); }
    // Drops every handler (the hub's reset between tests); their subscriptions then end quietly.
    void Clear() { _handlers.clear(); }

private:
    using Token = std::uint64_t;

    void Remove(Token token) {
        std::erase_if(_handlers, [token](const auto& entry) { return entry.first == token; });
    }

    std::vector<std::pair<Token, Handler>> _handlers;
    Token _nextToken = 0;
    engine::Trackable _life;
};

}  // namespace Parvell::UI::Event

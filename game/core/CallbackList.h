#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/base/Trackable.h"

namespace Parvell::UI::Event {

// A multicast callback: handlers run in the order they were added; raising an empty list does
// nothing. Handlers are identified by the token Add returns, since functions cannot be compared.
// A handler added or removed while the list is being raised takes effect from the next raise.
template <typename... Args>
class CallbackList {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        const Token token = ++_nextToken;
        _handlers.emplace_back(token, std::move(handler));
        return token;
    }
    Token operator+=(Handler handler) { return Add(std::move(handler)); }
    // Add for as long as the returned subscription is held: it removes the handler when it ends
    // (a list that has gone first is left alone).
    engine::Subscription Subscribe(Handler handler) {
        const Token token = Add(std::move(handler));
        return engine::Subscription(_life, [this, token] { Remove(token); });
    }

    // Removes the handler; a token that is not in the list changes nothing.
    void Remove(Token token) {
        std::erase_if(_handlers, [token](const auto& entry) { return entry.first == token; });
    }
    void operator-=(Token token) { Remove(token); }

    void Invoke(Args... args) const {
        const auto snapshot = _handlers;  // handlers may add or remove during the raise
        for (const auto& [token, handler] : snapshot) {
            if (handler) handler(args...);
        }
    }

    std::size_t Count() const { return _handlers.size(); }
    bool Empty() const { return _handlers.empty(); }
    void Clear() { _handlers.clear(); }

private:
    std::vector<std::pair<Token, Handler>> _handlers;
    Token _nextToken = 0;
    engine::Trackable _life;
};

}  // namespace Parvell::UI::Event

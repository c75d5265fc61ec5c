#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "framework/util/Delegate.h"

namespace Parvell::Util {

// An ordered chain of delegates kept as an immutable snapshot: every change builds a new chain,
// so an Invoke that is running keeps calling the chain it read when it started, and a handler
// added or removed meanwhile takes effect from the next Invoke.
template <class Signature>
class DelegateChain;

template <class... Args>
class DelegateChain<void(Args...)> {
public:
    using Handler = Delegate<void(Args...)>;
    using Snapshot = std::shared_ptr<const std::vector<Handler>>;

    DelegateChain() = default;
    explicit DelegateChain(Handler first) {
        if (first) _items = std::make_shared<const std::vector<Handler>>(1, std::move(first));
    }

    std::size_t Count() const { return _items ? _items->size() : 0; }
    bool Empty() const { return Count() == 0; }
    Snapshot Read() const { return _items; }

    // New chains; a null handler leaves the chain as it is.
    DelegateChain Appended(const Handler& h) const { return With(h, false); }
    DelegateChain Prepended(const Handler& h) const { return With(h, true); }

    // The chain without the last occurrence of h; unchanged when h is not in it.
    DelegateChain WithoutLast(const Handler& h) const {
        if (!_items) return *this;
        for (std::size_t i = _items->size(); i-- > 0;) {
            if ((*_items)[i] == h) {
                auto next = std::make_shared<std::vector<Handler>>(*_items);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                DelegateChain out;
                if (!next->empty()) out._items = std::move(next);
                return out;
            }
        }
        return *this;
    }

    // In-place forms of the above, for owners that keep one chain.
    void Add(const Handler& h) { *this = Appended(h); }
    void AddToFront(const Handler& h) { *this = Prepended(h); }
    void Remove(const Handler& h) { *this = WithoutLast(h); }
    void Clear() { _items.reset(); }

    // Calls every handler of the current snapshot in order. An exception from a handler stops
    // the walk and reaches the caller.
    template <class... CallArgs>
    void Invoke(CallArgs&&... args) const {
        const Snapshot snapshot = _items;
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h(args...);
    }

private:
    DelegateChain With(const Handler& h, bool front) const {
        if (!h) return *this;
        auto next = std::make_shared<std::vector<Handler>>();
        next->reserve(Count() + 1);
        if (front) next->push_back(h);
        if (_items) next->insert(next->end(), _items->begin(), _items->end());
        if (!front) next->push_back(h);
        DelegateChain out;
        out._items = std::move(next);
        return out;
    }

    Snapshot _items;
};

}  // namespace Parvell::Util

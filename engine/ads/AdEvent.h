#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine::ads {

// A multicast event of an advert SDK: handlers run in the order they were added.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    std::size_t Count() const { return handlers_.size(); }

    // Calls every handler; a copy is taken so a handler may add or clear handlers meanwhile.
    void Raise(Args... args) const {
        auto handlers = handlers_;
        for (auto& handler : handlers) {
            if (handler) handler(args...);
        }
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine::ads

#pragma once
#include <utility>
#include <vector>

#include "engine/base/Subscription.h"

namespace testsupport {

// Registrations a test or fixture keeps for as long as it lives: `listen(list, handler)` adds a
// handler to a callback list (the hub's, a manager's) and holds the subscription it returns.
class Listening {
public:
    template <class List, class Handler>
    void operator()(List& list, Handler handler) {
        subscriptions_.push_back(list.Add(std::move(handler)));
    }
    // Holds a subscription made some other way.
    void Keep(engine::Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

private:
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace testsupport

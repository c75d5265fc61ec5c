#include "game/core/CallbackList.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Parvell::UI::Event::CallbackList;

TEST(CallbackList, ASubscriptionCallsUntilItsHolderGoesAndLeavesTokenHandlersAlone) {
    CallbackList<const std::string&> list;
    std::vector<std::string> calls;
    list.Add([&](const std::string& s) { calls.push_back("token:" + s); });
    {
        engine::Subscription sub = list.Subscribe([&](const std::string& s) { calls.push_back("sub:" + s); });
        list.Invoke("a");
    }
    list.Invoke("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"token:a", "sub:a", "token:b"}));
    EXPECT_EQ(list.Count(), 1u);
}

TEST(CallbackList, ASubscriptionOutlivingItsListOrItsClearEndsQuietly) {
    std::optional<engine::Subscription> cleared;
    std::optional<engine::Subscription> orphan;
    {
        CallbackList<> list;
        cleared = list.Subscribe([] {});
        list.Clear();
        cleared.reset();  // its handler is no longer there: nothing to remove
        orphan = list.Subscribe([] {});
    }
    EXPECT_FALSE(orphan->Active());
    orphan.reset();  // must not touch the gone list
}

}  // namespace

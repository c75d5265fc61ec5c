/*
 * Checks how long a handler stays in a callback list: its subscription object decides, whether it
 * is ended by hand, goes out of scope, or outlives the list.
 */
#include "game/core/CallbackList.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Parvell::UI::Event::CallbackList;

TEST(CallbackList, ASubscriptionCallsUntilItsHolderGoesAndLeavesTheOthersAlone) {
    CallbackList<const std::string&> list;
    std::vector<std::string> calls;
    engine::Subscription kept = list.Add([&](const std::string& s) { calls.push_back("kept:" + s); });
    {
        engine::Subscription sub = list.Add([&](const std::string& s) { calls.push_back("sub:" + s); });
        list.Invoke("a");
    }
    list.Invoke("b");
    EXPECT_EQ(calls, (std::vector<std::string>{"kept:a", "sub:a", "kept:b"}));
    EXPECT_EQ(list.Count(), 1u);
}

// The first raise runs both handlers although the first ends the second midway; the second raise
// finds one left. That gives first, second, first.
TEST(CallbackList, AHandlerEndedDuringARaiseIsStillCalledInThatRaise) {
    CallbackList<> list;
    std::vector<std::string> calls;
    // Declared ahead of the handler that captures it by reference, and filled in before the first
    // raise.
    engine::Subscription second;
    engine::Subscription first = list.Add([&] {
        calls.push_back("first");
        second.End();
    });
    second = list.Add([&] { calls.push_back("second"); });
    list.Invoke();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first"}));
}

TEST(CallbackList, ASubscriptionOutlivingItsListOrItsClearEndsQuietly) {
    // Optionals let the test destroy a subscription at a chosen moment, by reset, instead of at
    // the end of the scope.
    std::optional<engine::Subscription> cleared;
    std::optional<engine::Subscription> orphan;
    {
        CallbackList<> list;
        cleared = list.Add([] {});
        list.Clear();
        cleared.reset();  // its handler is no longer there: nothing to remove
        orphan = list.Add([] {});
    }
    EXPECT_FALSE(orphan->Active());
    orphan.reset();  // must not touch the gone list
}

}  // namespace

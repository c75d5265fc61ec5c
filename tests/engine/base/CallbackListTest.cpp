// The callback list every engine registration is built on: order, and what handlers may do to
// the list while it calls them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/CallbackList.h"

namespace {

using engine::CallbackList;
using engine::Subscription;
using Calls = std::vector<std::string>;

TEST(CallbackList, CallsInTheOrderAddedWithTheArgumentsAndCountsWhatIsInPlace) {
    CallbackList<const std::string&, int> list;
    Calls calls;
    auto a = list.Add([&](const std::string& s, int n) { calls.push_back("a:" + s + std::to_string(n)); });
    auto none = list.Add(nullptr);   // never called
    auto b = list.Add([&](const std::string& s, int n) { calls.push_back("b:" + s + std::to_string(n)); });
    EXPECT_EQ(list.Count(), 3u);
    list.Invoke("x", 1);
    EXPECT_EQ(calls, (Calls{"a:x1", "b:x1"}));
    a.End();
    none.End();
    list.Invoke("y", 2);
    EXPECT_EQ(calls, (Calls{"a:x1", "b:x1", "b:y2"}));
    EXPECT_EQ(list.Count(), 1u);
}

// What a handler does to the list during a call takes effect as stated, in one table.
struct DuringCase {
    const char* name;
    // Handlers "first", "second" and "third" are in place; `act` runs inside "first" in the
    // first call only.
    std::function<void(CallbackList<>&, std::vector<Subscription>&, Calls&)> act;
    Calls firstCall;
    Calls secondCall;
};
void PrintTo(const DuringCase& c, std::ostream* out) { *out << c.name; }

class CallbackListDuringACall : public ::testing::TestWithParam<DuringCase> {};

TEST_P(CallbackListDuringACall, TakesEffectAsStated) {
    CallbackList<> list;
    Calls calls;
    std::vector<Subscription> subs;
    bool acted = false;
    subs.push_back(list.Add([&] {
        calls.push_back("first");
        if (!std::exchange(acted, true)) GetParam().act(list, subs, calls);
    }));
    subs.push_back(list.Add([&] { calls.push_back("second"); }));
    subs.push_back(list.Add([&] { calls.push_back("third"); }));
    list.Invoke();
    EXPECT_EQ(calls, GetParam().firstCall);
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, GetParam().secondCall);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CallbackListDuringACall,
    ::testing::Values(
        DuringCase{"EndingOneNotYetCalledSkipsIt", [](auto&, auto& subs, auto&) { subs[1].End(); },
                   {"first", "third"}, {"first", "third"}},
        DuringCase{"EndingItselfKeepsTheRestOfTheCall", [](auto&, auto& subs, auto&) { subs[0].End(); },
                   {"first", "second", "third"}, {"second", "third"}},
        DuringCase{"AddedOnesJoinTheNextCall",
                   [](CallbackList<>& list, auto& subs, Calls& calls) {
                       subs.push_back(list.Add([&calls] { calls.push_back("added"); }));
                   },
                   {"first", "second", "third"}, {"first", "second", "third", "added"}},
        DuringCase{"AnAddedOneEndedAtOnceNeverRuns",
                   [](CallbackList<>& list, auto&, Calls& calls) { list.Add([&calls] { calls.push_back("added"); }).End(); },
                   {"first", "second", "third"}, {"first", "second", "third"}},
        DuringCase{"ANestedCallSeesTheSameHandlers",
                   [](CallbackList<>& list, auto& subs, auto&) {
                       subs[2].End();
                       list.Invoke();   // "first" again (not acting twice), then "second"
                   },
                   {"first", "first", "second", "second"}, {"first", "second"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CallbackList, AHandlerThatEndsItselfKeepsItsCapturesUntilItReturns) {
    CallbackList<> list;
    Subscription self;
    Calls seen;
    // A capture too large to sit inside the function object: ending the handler must not free it.
    self = list.Add([&, text = std::string(100, 'x')] {
        self.End();
        seen.push_back(text);
    });
    list.Invoke();
    list.Invoke();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::string(100, 'x'));
    EXPECT_TRUE(list.Empty());
}

TEST(CallbackList, AListDestroyedByItsHandlerEndsTheCallThere) {
    auto list = std::make_unique<CallbackList<>>();
    Calls calls;
    int depth = 0;
    auto first = list->Add([&] { calls.push_back("first"); });
    // Calls the list again from inside, and destroys it from inside that nested call: both
    // running handlers keep their captures until they return.
    auto destroyer = list->Add([&, text = std::string(100, 'y')] {
        if (++depth == 1) {
            calls.push_back("destroyer");
            list->Invoke();
        } else {
            calls.push_back("destroyer, nested");
            list.reset();
        }
        calls.push_back(text.substr(0, 3));
    });
    auto after = list->Add([&] { calls.push_back("after"); });
    list->Invoke();
    EXPECT_EQ(calls, (Calls{"first", "destroyer", "first", "destroyer, nested", "yyy", "yyy"})) << "nothing ran after";
    EXPECT_FALSE(after.Active());
    after.End();   // quietly: the list is gone
}

TEST(CallbackList, AThrowingHandlerLeavesTheListUsable) {
    CallbackList<> list;
    Calls calls;
    Subscription added;
    auto thrower = list.Add([&] {
        added = list.Add([&] { calls.push_back("added"); });
        throw std::runtime_error("no");
    });
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    thrower.End();
    list.Invoke();
    EXPECT_EQ(calls, (Calls{"added"}));
}

}  // namespace

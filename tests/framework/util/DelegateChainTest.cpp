/*
 * Checks when two delegates count as equal and how a chain uses that equality to add, remove and
 * call handlers. Listener methods and lambdas write to a shared log, so the order of calls can be
 * compared as text.
 */
#include "framework/util/DelegateChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Parvell::Util::Delegate;
using Parvell::Util::DelegateChain;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnA(int v) { log->push_back(name + ".A" + std::to_string(v)); }
    void OnB(int v) { log->push_back(name + ".B" + std::to_string(v)); }
};

using D = Delegate<void(int)>;

TEST(Delegate, EqualWhenBuiltFromTheSameObjectAndMethod) {
    std::vector<std::string> log;
    Listener x{&log, "x"}, y{&log, "y"};
    // The method is a template argument and the object a pointer, so two delegates built
    // separately are equal when both match.
    EXPECT_TRUE(D::Bind<&Listener::OnA>(&x) == D::Bind<&Listener::OnA>(&x));
    EXPECT_FALSE(D::Bind<&Listener::OnA>(&x) == D::Bind<&Listener::OnB>(&x));
    EXPECT_FALSE(D::Bind<&Listener::OnA>(&x) == D::Bind<&Listener::OnA>(&y));
    const D lambda = D::FromCallable([](int) {});
    const D copy = lambda;
    EXPECT_TRUE(lambda == copy);
    // Callables have no such identity: a copy equals its source, but a second one with the same
    // body does not.
    EXPECT_FALSE(lambda == D::FromCallable([](int) {}));
    EXPECT_FALSE(static_cast<bool>(D{}));
}

TEST(DelegateChain, RemoveTakesTheLastEqualOccurrence) {
    std::vector<std::string> log;
    Listener x{&log, "x"}, y{&log, "y"};
    DelegateChain<void(int)> chain;
    chain.Add(D::Bind<&Listener::OnA>(&x));
    chain.Add(D::Bind<&Listener::OnA>(&y));
    chain.Add(D::Bind<&Listener::OnA>(&x));
    chain.Add(D::Bind<&Listener::OnB>(&y));
    // Of x.A, y.A, x.A, y.B the third goes. Removing the first would log y.A1 before x.A1.
    chain.Remove(D::Bind<&Listener::OnA>(&x));
    chain.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"x.A1", "y.A1", "y.B1"}));
    chain.Remove(D::Bind<&Listener::OnB>(&x));  // never added: unchanged
    EXPECT_EQ(chain.Count(), 3u);
}

TEST(DelegateChain, RunningInvokeKeepsItsSnapshot) {
    std::vector<std::string> log;
    Listener late{&log, "late"};
    DelegateChain<void(int)> chain;
    D self;
    // Captures self by reference, so at call time it sees the delegate assigned here and can
    // remove it from the chain.
    self = D::FromCallable([&](int v) {
        log.push_back("self" + std::to_string(v));
        chain.Remove(self);                           // removing itself mid-call
        chain.Add(D::Bind<&Listener::OnA>(&late));  // added mid-call
    });
    chain.Add(self);
    chain.Add(D::FromCallable([&](int v) { log.push_back("second" + std::to_string(v)); }));
    chain.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"self1", "second1"}));
    log.clear();
    chain.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"second2", "late.A2"}));
}

TEST(DelegateChain, NullHandlersAreNotAdded) {
    DelegateChain<void(int)> chain;
    chain.Add(D{});
    chain.AddToFront(D{});
    EXPECT_TRUE(chain.Empty());
}

}  // namespace

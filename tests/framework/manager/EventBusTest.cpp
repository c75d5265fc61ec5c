/*
 * Tests the keyed event bus and the observer manager, its engine-wide singleton form. Handlers are
 * registered under a string key, at the back or the front of a chain, and a notification walks
 * that chain in order with an optional std::any payload. Registrations end either by explicit
 * removal, which compares handlers by object and method, or through a subscription that removes
 * its handler when destroyed. Most tests record calls as text in a shared list, so order and
 * payload are checked together.
 */
#include "framework/manager/EventBus.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Subscription.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"
#include "framework/manager/ObserverManager.h"

using Parvell::Core::ItemType;
using Parvell::Manager::EventBus;
using Parvell::Manager::ObserverManager;

namespace {

struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    void OnNotify(const std::string& key, const std::any& data) {
        std::string text = name + ":" + key;
        // The pointer form of std::any_cast gives null for an empty or differently typed payload,
        // so such calls are recorded without a value.
        if (const auto* v = std::any_cast<std::int64_t>(&data)) text += "=" + std::to_string(*v);
        calls->push_back(text);
    }
    // Binds the address of this listener, so the listener must stay where it is and outlive the
    // registration. Two handlers made from the same listener compare equal, which is what removal
    // relies on.
    EventBus::NotifyEventHandler Handler() { return EventBus::NotifyEventHandler::Bind<&Listener::OnNotify>(this); }
};

class EventBusTest : public ::testing::Test {
protected:
    EventBus bus;
    std::vector<std::string> calls;
    // All three write to the same list, so it shows the order of calls across listeners.
    Listener a{&calls, "A"}, b{&calls, "B"}, c{&calls, "C"};
};

TEST_F(EventBusTest, ChainOrderWithAppendAndFront) {
    bus.AddObserver("k", a.Handler());
    bus.AddObserver("k", b.Handler());
    bus.AddObserverToFront("k", c.Handler());
    bus.Notify("k", std::any(std::int64_t{5}));
    EXPECT_EQ(calls, (std::vector<std::string>{"C:k=5", "A:k=5", "B:k=5"}));
}

TEST_F(EventBusTest, AbsentKeyAndUnknownHandlerChangeNothing) {
    EXPECT_NO_THROW(bus.Notify("none", {}));
    bus.RemoveObserver("none", a.Handler());
    bus.AddObserver("k", a.Handler());
    // The key exists but holds another handler, so A's registration must remain.
    bus.RemoveObserver("k", b.Handler());
    EXPECT_EQ(bus.HandlerCount("k"), 1u);
}

TEST_F(EventBusTest, DoubleAddCallsTwiceAndOneRemoveTakesTheLastOccurrence) {
    bus.AddObserver("k", a.Handler());
    bus.AddObserver("k", b.Handler());
    bus.AddObserver("k", a.Handler());
    bus.Notify("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:k", "B:k", "A:k"}));
    calls.clear();
    bus.RemoveObserver("k", a.Handler());  // a fresh handler value of the same object and method
    bus.Notify("k");
    // A, B, A becomes A, B. Removing the first occurrence instead would give B, A.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:k", "B:k"}));
}

TEST_F(EventBusTest, RemovingTheLastHandlerRemovesTheKey) {
    bus.AddObserver("k", a.Handler());
    bus.RemoveObserver("k", a.Handler());
    EXPECT_FALSE(bus.HasKey("k"));
    // Adding to the front also works for a key that is no longer present and creates it again.
    bus.AddObserverToFront("k", b.Handler());
    bus.Notify("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"B:k"}));
    bus.RemoveAllObservers("k");
    EXPECT_FALSE(bus.HasKey("k"));
}

TEST_F(EventBusTest, NullHandler) {
    bus.AddObserver("k", a.Handler());
    bus.AddObserver("k", {});
    EXPECT_EQ(bus.HandlerCount("k"), 1u);
    bus.AddObserver("empty", {});
    EXPECT_TRUE(bus.HasKey("empty"));  // an empty entry that Notify skips...
    EXPECT_NO_THROW(bus.Notify("empty"));
    bus.RemoveObserver("empty", c.Handler());  // ...and any removal then clears
    EXPECT_FALSE(bus.HasKey("empty"));
}

TEST_F(EventBusTest, ChangesDuringANotificationApplyFromTheNextOne) {
    std::vector<std::string> order;
    EventBus::NotifyEventHandler self;
    // The lambda captures self by reference because it needs its own finished handler to remove
    // itself, and that value is assigned only after the lambda is made.
    self = EventBus::NotifyEventHandler::FromCallable([&](const std::string& key, const std::any&) {
        order.push_back("self");
        bus.RemoveObserver(key, self);
        bus.AddObserver(key, a.Handler());
        bus.RemoveObserver(key, b.Handler());
    });
    bus.AddObserver("k", self);
    bus.AddObserver("k", b.Handler());
    bus.Notify("k");
    EXPECT_EQ(order, (std::vector<std::string>{"self"}));
    // The walk uses the chain as it stood at the start, self then B, so the newly added A is not
    // called yet.
    EXPECT_EQ(calls, (std::vector<std::string>{"B:k"}));  // removed meanwhile, still called this time
    calls.clear();
    bus.Notify("k");
    // The three changes leave A as the only handler.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:k"}));
}

TEST_F(EventBusTest, HandlerExceptionStopsTheWalkAndKeepsRegistrations) {
    bus.AddObserver("k", EventBus::NotifyEventHandler::FromCallable(
                             [](const std::string&, const std::any&) { throw std::runtime_error("boom"); }));
    bus.AddObserver("k", a.Handler());
    EXPECT_THROW(bus.Notify("k"), std::runtime_error);
    // The first handler throws, so A behind it is not reached, and the exception passes through to
    // the caller of Notify.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bus.HandlerCount("k"), 2u);
}

TEST_F(EventBusTest, ASubscriptionEndsWithItsOwnerAndLeavesTheOthers) {
    // An owner that never unsubscribes by hand: its subscription is its only tie to the bus.
    struct Owner {
        Listener listener;
        // Declared after the listener, so it is destroyed first and the bus lets go of the handler
        // while the listener still exists.
        engine::Subscription notices;
    };
    auto owner = std::make_unique<Owner>(Owner{{&calls, "O"}, {}});
    // Subscribed only once the owner is in its final place on the heap, because the handler keeps
    // the listener's address.
    owner->notices = bus.Subscribe("k", owner->listener.Handler());
    bus.AddObserver("k", a.Handler());
    bus.Notify("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"O:k", "A:k"}));
    owner.reset();
    calls.clear();
    bus.Notify("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"A:k"})) << "no call into the gone owner";
    EXPECT_EQ(bus.HandlerCount("k"), 1u);
}

TEST_F(EventBusTest, TheLastSubscriptionOfAKeyRemovesTheKeyAndExplicitRemovalStillWorks) {
    {
        engine::Subscription sub = bus.Subscribe("k", a.Handler());
        EXPECT_TRUE(bus.HasKey("k"));
        bus.RemoveObserver("k", a.Handler());  // removed by hand first: the end finds nothing
        EXPECT_FALSE(bus.HasKey("k"));
        // B is registered under the same key before the subscription ends, so an ending that
        // cleared the whole key would be caught.
        bus.AddObserver("k", b.Handler());
    }
    EXPECT_EQ(bus.HandlerCount("k"), 1u) << "another listener's registration stays";
}

TEST(EventBusSubscription, ABusGoneFirstLeavesItsSubscriptionsQuiet) {
    std::vector<std::string> calls;
    Listener l{&calls, "L"};
    // Declared outside the inner block so that it outlives the bus; the optional allows it to be
    // ended explicitly afterwards.
    std::optional<engine::Subscription> sub;
    {
        auto bus = std::make_unique<EventBus>();
        sub = bus->Subscribe("k", l.Handler());
    }
    // The subscription learns of the bus's end and reports itself inactive, without being told by
    // the test.
    EXPECT_FALSE(sub->Active());
    sub.reset();  // must not touch the gone bus
}

TEST(ObserverManager, ASubscriptionHeldPastTheEngineEndsQuietly) {
    std::vector<std::string> calls;
    Listener l{&calls, "L"};
    // Outlives the engine below, and with it the singleton manager that the engine's end takes
    // away.
    engine::Subscription sub;
    {
        engine::Engine eng{engine::EngineOptions{}};
        sub = ObserverManager::Instance().Subscribe("k", l.Handler());
        ObserverManager::Instance().Notify("k");
        EXPECT_EQ(calls, (std::vector<std::string>{"L:k"}));
    }
    EXPECT_FALSE(sub.Active()) << "the manager went with the engine";
}

TEST(EventBusKeys, Builders) {
    EXPECT_EQ(EventBus::GenerateItemTypeKey(ItemType::Goods, 101), "Goods-101");
    EXPECT_EQ(EventBus::GenerateItemTypeKey(ItemType::Goods, 102), "Goods-102");
    // A value without a named member appears in the key as its number.
    EXPECT_EQ(EventBus::GenerateItemTypeKey(static_cast<ItemType>(9), 101), "9-101");
    EXPECT_EQ(EventBus::GenerateGachaKey(30001), "Gacha-30001");
    EXPECT_EQ(EventBus::GenerateBattleRewardKey(7), "BR-7");
}

TEST(ObserverManager, IsASingletonComponentThatSurvivesSceneLoads) {
    engine::Engine eng{engine::EngineOptions{}};
    engine::SceneManager::Register("One", [] {});
    engine::SceneManager::Register("Two", [] {});
    ObserverManager& bus = ObserverManager::Instance();
    EXPECT_EQ(bus.GetGameObject().Name(), "(singleton) ObserverManager");
    std::vector<std::string> calls;
    Listener l{&calls, "L"};
    bus.AddObserver("k", l.Handler());
    engine::SceneManager::LoadScene("Two");
    eng.Step(1.0f / 60);
    // The same address after the load shows that the manager was kept, not created again; the
    // registration made before the load must still work too.
    EXPECT_EQ(&ObserverManager::Instance(), &bus);
    ObserverManager::Instance().Notify("k", std::any(std::int64_t{3}));
    EXPECT_EQ(calls, (std::vector<std::string>{"L:k=3"}));
    // The listener is a local of this test, so it is unregistered before it goes out of scope.
    bus.RemoveObserver("k", l.Handler());
}

}  // namespace

namespace {

TEST(ObserverManager, InitSetsTheFlagAndEndsAfterOneFrame) {
    engine::Engine eng{engine::EngineOptions{}};
    ObserverManager& bus = ObserverManager::Instance();
    EXPECT_FALSE(bus.IsInitialized);
    auto handle = bus.StartRoutine(bus.Init());
    // The routine runs up to its first wait as soon as it is started, so the flag is set before
    // any frame; the next step then finishes it.
    EXPECT_TRUE(bus.IsInitialized);
    EXPECT_TRUE(handle.IsRunning());
    eng.Step(1.0f / 60);
    EXPECT_FALSE(handle.IsRunning());
}

}  // namespace

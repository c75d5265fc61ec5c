#pragma once
#include <any>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/base/Subscription.h"
#include "engine/base/Trackable.h"
#include "framework/data/ItemType.h"
#include "framework/util/DelegateChain.h"

namespace Parvell::Manager {

// The publish/subscribe logic of the event bus, apart from its component: handlers are
// chained per text key and called at once, in chain order, on the publisher's thread.
// Chains are immutable snapshots, so a Notify that is running keeps calling the chain it
// read when it started; changes made meanwhile apply from the next Notify of that key.
class EventBus {
public:
    // Handler of (key, data). Built from the same object and method, two handlers compare
    // equal, which is how a listener removes its registration.
    using NotifyEventHandler = Util::Delegate<void(const std::string&, const std::any&)>;
    using Chain = Util::DelegateChain<void(const std::string&, const std::any&)>;

    EventBus() = default;
    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    // Appends the handler to the key's chain (a new key starts a chain; a null handler under a
    // new key stores an empty entry that Notify skips).
    void AddObserver(const std::string& key, const NotifyEventHandler& handler);
    // As AddObserver, but the handler is called before the existing chain.
    void AddObserverToFront(const std::string& key, const NotifyEventHandler& handler);
    // Removes the last occurrence of the handler; the key goes when its chain is empty.
    void RemoveObserver(const std::string& key, const NotifyEventHandler& handler);
    // AddObserver for as long as the returned subscription is held: it removes the handler when
    // it ends (a bus that has gone first is left alone).
    engine::Subscription Subscribe(const std::string& key, const NotifyEventHandler& handler);
    // Removes the key and its whole chain.
    void RemoveAllObservers(const std::string& key);
    // Calls the key's chain with (key, data); nothing for an absent key. The data is passed
    // through unchecked; an exception from a handler stops the walk and reaches the caller.
    void Notify(const std::string& key, const std::any& data = {});

    bool HasKey(const std::string& key) const;
    std::size_t HandlerCount(const std::string& key) const;

    // "{0}-{1}": the item type's member name (its number when it has none) and the index.
    static std::string GenerateItemTypeKey(Core::ItemType itemType, int index);
    // "Gacha-" and the gacha id.
    static std::string GenerateGachaKey(int gachaId);
    // "BR-" and the index.
    static std::string GenerateBattleRewardKey(int index);

private:
    mutable std::mutex _mutex;
    std::unordered_map<std::string, Chain> _events;
    // Declared last so that subscriptions read the bus as gone before its chains are torn down.
    engine::Trackable _life;
};

}  // namespace Parvell::Manager

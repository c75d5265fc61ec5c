/*
 * Keeps a chain of handlers per string key and delivers notices to them. Access to the table goes
 * through one mutex, while handlers run outside it on a copy of the chain. The key builders give
 * publishers and listeners a common spelling.
 */
#include "framework/manager/EventBus.h"

#include "framework/util/EnumTraits.h"

namespace Parvell::Manager {

void EventBus::AddObserver(const std::string& key, const NotifyEventHandler& handler) {
    std::lock_guard lock(_mutex);
    Chain& chain = _events[key];  // add-or-update as one step under the lock
    chain = chain.Appended(handler);
}

void EventBus::AddObserverToFront(const std::string& key, const NotifyEventHandler& handler) {
    std::lock_guard lock(_mutex);
    Chain& chain = _events[key];
    chain = chain.Prepended(handler);
}

void EventBus::RemoveObserver(const std::string& key, const NotifyEventHandler& handler) {
    std::lock_guard lock(_mutex);
    auto it = _events.find(key);
    if (it == _events.end()) return;
    Chain shorter = it->second.WithoutLast(handler);
    // Dropping an emptied chain makes HasKey report false once the last handler is gone.
    if (shorter.Empty()) _events.erase(it);
    else it->second = std::move(shorter);
}

engine::Subscription EventBus::Subscribe(const std::string& key, const NotifyEventHandler& handler) {
    AddObserver(key, handler);
    // The undo action keeps its own copies of key and handler, since it runs after this call has
    // ended.
    return engine::Subscription(_life, [this, key, handler] { RemoveObserver(key, handler); });
}

void EventBus::RemoveAllObservers(const std::string& key) {
    std::lock_guard lock(_mutex);
    _events.erase(key);
}

void EventBus::Notify(const std::string& key, const std::any& data) {
    Chain chain;
    {
        std::lock_guard lock(_mutex);
        auto it = _events.find(key);
        if (it == _events.end()) return;
        chain = it->second;  // the snapshot this notice delivers to
    }
    // The lock is released by now, so a handler may add or remove observers or notify again; such
    // changes reach later notices, not this one.
    chain.Invoke(key, data);
}

bool EventBus::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _events.count(key) != 0;
}

std::size_t EventBus::HandlerCount(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _events.find(key);
    return it == _events.end() ? 0 : it->second.Count();
}

std::string EventBus::GenerateItemTypeKey(Core::ItemType itemType, int index) {
    return Util::EnumName(itemType) + "-" + std::to_string(index);
}

// Id 7 gives "Gacha-7", the key under which GachaTracker publishes the requested draw amount.
std::string EventBus::GenerateGachaKey(int gachaId) { return "Gacha-" + std::to_string(gachaId); }

std::string EventBus::GenerateBattleRewardKey(int index) { return "BR-" + std::to_string(index); }

}  // namespace Parvell::Manager

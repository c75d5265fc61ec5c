/*
 * Keeps a 64-bit balance per goods id and publishes each new value through ObserverManager. A
 * coroutine begun in Start fills the balances once DataManager is initialized, first with zeros
 * and then with what the signed-in user's record holds. Adding, spending and setting all end in
 * Notify, which caches one event key per id.
 */
#include "game/data/CurrencyManager.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <limits>

#include "engine/base/Log.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "framework/manager/ObserverManager.h"
#include "game/data/DataManager.h"
#include "game/online/AuthManager.h"

namespace Parvell::Manager {

void CurrencyManager::Start() {
    Singleton<CurrencyManager>::Start();
    Core::CoroutineHandler::Run(PARVELL_ROUTINE(this, Init), true, Self<engine::Component>());
}

engine::Routine CurrencyManager::Init() {
    while (!DataManager::Instance().IsInitialized) co_yield engine::NextFrame{};
    // Zeros come first so that a goods kind the server record lacks still has an entry, without
    // which SubGoods refuses; a kind with a server balance is announced twice, first as 0.
    for (const auto& goods : DataManager::Instance().GetAllGoodsData()) SetGoods(goods->ID, 0);
    ApplyServerBalances();
    IsInitialized = true;
    co_yield engine::NextFrame{};
}

void CurrencyManager::ApplyServerBalances() {
    // The sign-in manager is read only when it exists: asking for it must not start a sign-in.
    const auto auth = AuthManager::InstanceRef();
    const auto me = auth ? auth->Me() : nullptr;
    if (!me || !me->User || !me->User->Currency) {
        engine::Log::Warning("[CurrencyManager] no server record; every balance starts at 0");
        return;
    }
    for (const auto& [key, balance] : *me->User->Currency) {
        std::int32_t id = 0;
        const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
        // from_chars stops at the first character that is not a digit, so the end check is what
        // rejects a key such as 101x, which would otherwise pass as 101; an empty or out-of-range
        // key sets ec.
        if (ec != std::errc() || end != key.data() + key.size()) {
            engine::Log::Warning("[CurrencyManager] server balance key '" + key + "' is not a goods id; skipped");
            continue;
        }
        if (balance < 0) {
            // The game never spends below 0; a negative balance in the record is damage.
            engine::Log::Warning("[CurrencyManager] server balance of goods " + key + " is negative (" +
                                 std::to_string(balance) + "); it starts at 0");
        }
        SetGoods(id, std::max<std::int64_t>(0, balance));
    }
}

void CurrencyManager::AddGoods(std::int32_t currencyId, std::int64_t amount) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // The test subtracts from the limit because adding first could overflow, which is undefined
    // for signed integers: with a balance of kMax - 3 and an amount of 10, the balance exceeds
    // kMax - 10 and becomes kMax.
    if (std::int64_t* balance = _goods.Find(currencyId)) {
        *balance = (amount > 0 && *balance > kMax - amount) ? kMax : *balance + amount;
    } else {
        _goods.Set(currencyId, amount);
    }
    Notify(Core::ItemType::Goods, currencyId, _goods.At(currencyId));
}

bool CurrencyManager::SubGoods(std::int32_t currencyId, std::int64_t amount) {
    std::int64_t* balance = _goods.Find(currencyId);
    if (!balance || *balance < amount) return false;
    *balance = std::max<std::int64_t>(0, *balance - amount);
    Notify(Core::ItemType::Goods, currencyId, *balance);
    return true;
}

void CurrencyManager::SetGoods(std::int32_t currencyId, std::int64_t amount) {
    _goods.Set(currencyId, amount);
    Notify(Core::ItemType::Goods, currencyId, amount);
}

std::int64_t CurrencyManager::GetGoods(std::int32_t currencyId) const {
    const std::int64_t* balance = _goods.Find(currencyId);
    return balance ? *balance : 0;
}

void CurrencyManager::AddMultiGoods(const Balances& goods) {
    for (const auto& [id, amount] : goods) AddGoods(id, amount);
}

void CurrencyManager::Notify(Core::ItemType itemType, std::int32_t index, std::int64_t amount) {
    const std::string* key = _goodsObserverKey.Find(index);
    if (!key) {
        _goodsObserverKey.Set(index, EventBus::GenerateItemTypeKey(itemType, index));
        key = _goodsObserverKey.Find(index);
    }
    // The any holds exactly a std::int64_t, and any_cast does no numeric conversion, so an
    // observer must ask for that type and not for int.
    ObserverManager::Instance().Notify(*key, std::any(amount));
}

}  // namespace Parvell::Manager

#pragma once
#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "framework/data/ItemType.h"
#include "framework/patterns/Singleton.h"
#include "framework/util/OrderedMap.h"
#include "game/core/Goods.h"

namespace Parvell::Manager {

// The player's balance of each goods kind (101 coin, 102 ruby, 103 heart) for the whole run, as
// 64-bit integers. Every change is announced on the event bus under "Goods-{id}" with the new
// balance (a std::int64_t). At start-up it waits for the data records, sets every goods kind to
// 0 and then to the server record's balance. Main thread only.
class CurrencyManager : public Core::Singleton<CurrencyManager> {
public:
    using Balances = Util::OrderedMap<std::int32_t, std::int64_t>;

    // The start-up routine (run once when the manager first runs).
    engine::Routine Init();

    // Adds `amount` (never negative), stopping at the largest 64-bit value; an absent id starts
    // at `amount`. Announces the new balance.
    void AddGoods(std::int32_t currencyId, std::int64_t amount);
    // False (nothing changes, nothing announced) for an absent id or a balance below `amount`;
    // else takes it, announces and returns true.
    bool SubGoods(std::int32_t currencyId, std::int64_t amount);
    // Sets or creates the balance and announces it.
    void SetGoods(std::int32_t currencyId, std::int64_t amount);
    // The balance; 0 for an absent id.
    std::int64_t GetGoods(std::int32_t currencyId) const;
    // Credits every entry as AddGoods does, in the map's order.
    void AddMultiGoods(const Balances& goods);

    void Add(const InGame::Data::Goods& goods, std::int64_t amount) { AddGoods(goods.ID, amount); }
    void Sub(const InGame::Data::Goods& goods, std::int64_t amount) { SubGoods(goods.ID, amount); }
    void Set(const InGame::Data::Goods& goods, std::int64_t amount) { SetGoods(goods.ID, amount); }
    std::int64_t Get(const InGame::Data::Goods& goods) const { return GetGoods(goods.ID); }

    // A copy of the balances, in the order the ids were first set.
    Balances GetSavedData() const { return _goods; }

    // Publishes `amount` under the item key of (itemType, index).
    void Notify(Core::ItemType itemType, std::int32_t index, std::int64_t amount);

protected:
    void Start() override;

private:
    // Takes the server record's balances; keys that are not decimal goods ids are skipped.
    void ApplyServerBalances();

    Balances _goods;
    Util::OrderedMap<std::int32_t, std::string> _goodsObserverKey;
};

}  // namespace Parvell::Manager

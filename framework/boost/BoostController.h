#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "framework/boost/Boost.h"
#include "framework/boost/BoostElementData.h"
#include "framework/boost/OptionCategory.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Core {

// A registry of boosts over one option type T1, each under a growth type T2: turns them into
// save data and back, and sums option totals across all of them.
template <class T1, class T2>
class BoostController {
public:
    using BoostPtr = std::shared_ptr<Boost<T1>>;
    using Totals = Util::OrderedMap<T1, double>;
    // Per growth type, one [Id, Level, Quantity] entry per element in the boost's order.
    using GrowthSaveData = Util::OrderedMap<T2, std::vector<std::vector<std::int32_t>>>;

    BoostController() = default;

    // The registry itself (not a copy).
    Util::OrderedMap<T2, BoostPtr>& Boosts() { return _boosts; }

    // Throws std::invalid_argument when the growth type is registered already (the first stays).
    void AddGrowthCollection(T2 growthType, BoostPtr collection) { _boosts.Add(growthType, std::move(collection)); }

    GrowthSaveData GetGrowthSaveData() const {
        GrowthSaveData data;
        for (const auto& [type, boost] : _boosts) {
            std::vector<std::vector<std::int32_t>> entries;
            for (const auto& [id, element] : boost->GetElements())
                entries.push_back({element->Id(), element->Level(), element->Quantity()});
            data.Set(type, std::move(entries));
        }
        return data;
    }

    // Loads every growth type that has a registered boost. An entry of fewer than three
    // numbers throws std::out_of_range before anything of its growth type is loaded.
    void LoadGrowthData(const GrowthSaveData& growthElements) {
        for (const auto& [type, entries] : growthElements) {
            BoostPtr* boost = _boosts.Find(type);
            if (!boost) continue;
            std::vector<BoostElementData> records;
            records.reserve(entries.size());
            for (const auto& entry : entries) {
                if (entry.size() < 3) throw std::out_of_range("Index was out of range: a growth entry needs Id, Level and Quantity.");
                records.push_back(BoostElementData{entry[0], entry[1], entry[2]});
            }
            (*boost)->LoadCollection(records);
        }
    }

    double GetOptionTotalValue(T2 growthType, T1 optionType) const {
        const BoostPtr* boost = _boosts.Find(growthType);
        return boost ? (*boost)->GetOptionTotalValue(optionType) : 0.0;
    }
    double GetOptionTotalValue(T1 optionType) const {
        double sum = 0.0;
        for (const auto& [type, boost] : _boosts) sum += boost->GetOptionTotalValue(optionType);
        return sum;
    }
    // Live view of that boost's totals; an empty map when no boost is registered under it.
    const Totals& GetAllOptionTotalValues(T2 growthType) const {
        static const Totals empty;
        const BoostPtr* boost = _boosts.Find(growthType);
        return boost ? (*boost)->GetAllOptionTotalValues() : empty;
    }
    Totals GetAllOptionTotalValues(T2 growthType, OptionCategory category) const {
        const BoostPtr* boost = _boosts.Find(growthType);
        return boost ? (*boost)->GetAllOptionTotalValues(category) : Totals{};
    }
    // Sums over all boosts, option types in the order of their first appearance.
    Totals GetAllOptionTotalValues() const {
        return AggregateOptionValues([](const Boost<T1>& b) { return b.GetAllOptionTotalValues(); });
    }
    Totals GetAllOptionTotalValues(OptionCategory category) const {
        return AggregateOptionValues([category](const Boost<T1>& b) { return b.GetAllOptionTotalValues(category); });
    }

private:
    template <class F>
    Totals AggregateOptionValues(F totalsOf) const {
        Totals result;
        for (const auto& [type, boost] : _boosts) {
            for (const auto& [option, value] : totalsOf(*boost)) {
                if (double* sum = result.Find(option)) *sum += value;
                else result.Set(option, value);
            }
        }
        return result;
    }

    Util::OrderedMap<T2, BoostPtr> _boosts;
};

}  // namespace Parvell::Core

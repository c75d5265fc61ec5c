#pragma once
#include <any>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "framework/data/Grade.h"
#include "framework/gacha/GachaGradeInfo.h"
#include "framework/gacha/GachaInfo.h"
#include "framework/gacha/IGachaAction.h"
#include "framework/manager/ObserverManager.h"
#include "framework/util/EnumTraits.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Core {

// One gacha: each draw picks a grade by weight among the grades that still have drawable
// items, then asks the subclass for an item of that grade; draws are counted through the
// gacha's levels, the rule is told of every drawn item, and a draw notice is published.
// T is the drawn item: hashable, equality-comparable, and false/empty for "no item"
// (a pointer to a data record, for instance).
template <class T>
class GachaTracker {
public:
    using Result = Util::OrderedMap<T, std::int32_t>;
    using GradeRates = Util::OrderedMap<Grade, std::int32_t>;

    // Stored as given, without checks. The rule must outlive the tracker.
    GachaTracker(GachaInfo gachaInfo, std::int32_t level, std::int32_t quantity, std::int32_t totalQuantity,
                 IGachaAction<T>& gachaRule)
        : _level(level), _quantity(quantity), _totalQuantity(totalQuantity), _gachaInfo(std::move(gachaInfo)),
          _gachaAction(gachaRule) {}
    virtual ~GachaTracker() = default;
    GachaTracker(const GachaTracker&) = delete;
    GachaTracker& operator=(const GachaTracker&) = delete;

    std::int32_t Level() const { return _level; }
    std::int32_t Quantity() const { return _quantity; }
    std::int32_t TotalQuantity() const { return _totalQuantity; }
    std::int32_t GachaId() const { return _gachaInfo.Id; }

    // Overwrites the counters (restoring a saved state), without checks.
    void SetGachaTracker(std::int32_t level, std::int32_t quantity, std::int32_t totalQuantity) {
        _level = level;
        _quantity = quantity;
        _totalQuantity = totalQuantity;
    }

    // "Quantity/Requirement" and their ratio (infinite or NaN for a requirement of 0).
    std::pair<std::string, float> GetProgress() const {
        const std::int32_t require = CurrentLevelInfo().NextLevelRequireCount;
        return {std::to_string(_quantity) + "/" + std::to_string(require),
                static_cast<float>(_quantity) / static_cast<float>(require)};
    }

    // True when the grades of positive weight may still give at least `amount` items.
    // Throws std::out_of_range when the level or a grade is missing from the tables.
    bool CanGacha(std::int32_t amount) const {
        const GachaGradeInfo& info = CurrentLevelInfo();
        std::int64_t sum = 0;
        for (Grade grade : Util::EnumValuesAscending<Grade>()) {
            if (info.GachaGradeRate.At(grade) <= 0) continue;
            sum += _gachaAction.GetGradeAllowedCount(grade);
        }
        return sum >= amount;
    }

    // Draws `amount` times and returns each drawn item with its count in first-drawn order.
    // Not enough drawable items: a log line and an empty result, nothing counted or published.
    Result Gacha(std::int32_t amount) {
        Result result;
        if (!CanGacha(amount)) {
            engine::Log::Warning("<color=red>Not enough allowed count for Gacha: " + std::to_string(GachaId()) +
                                 "</color>");
            return result;
        }
        for (std::int32_t i = 0; i < amount; ++i) {
            const GachaGradeInfo& entry = CurrentLevelInfo();  // the level at the start of this draw
            const Grade grade = GetRandomGrade(entry);
            T item = GetRandomItem(entry, grade);
            if (IsNoItem(item)) continue;
            AddQuantity(1);
            _gachaAction.IncreaseQuantity(item, 1);
            if (std::int32_t* count = result.Find(item)) ++*count;
            else result.Set(std::move(item), 1);
        }
        Manager::ObserverManager::Instance().Notify(Manager::EventBus::GenerateGachaKey(GachaId()),
                                                    std::any(static_cast<std::int32_t>(amount)));
        return result;
    }

    // The drawable grades (allowed count above 0) with their weights, in the level's order,
    // and the sum of those weights; true when at least one grade is drawable.
    bool TryValidGradeRates(const GachaGradeInfo& gachaGradeInfo, GradeRates& validGradeRates,
                            std::int32_t& totalRate) const {
        validGradeRates.Clear();
        std::int64_t total = 0;
        for (const auto& [grade, weight] : gachaGradeInfo.GachaGradeRate) {
            if (_gachaAction.GetGradeAllowedCount(grade) <= 0) continue;
            validGradeRates.Set(grade, weight);
            total += weight;
        }
        totalRate = static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
        return !validGradeRates.Empty();
    }

protected:
    // One item of `grade`, or no item (null) when the subclass has none to give.
    virtual T GetRandomItem(const GachaGradeInfo& gachaGradeInfo, Grade grade) = 0;

private:
    static bool IsNoItem(const T& item) {
        if constexpr (requires { static_cast<bool>(item); }) return !static_cast<bool>(item);
        else return item == T{};
    }

    const GachaGradeInfo& CurrentLevelInfo() const { return _gachaInfo.GachaGradeInfo.At(_level); }

    // r in [0, total); the first grade after whose weight r drops below 0 wins; Common when
    // none does (no drawable grade, or all weights 0).
    Grade GetRandomGrade(const GachaGradeInfo& info) const {
        GradeRates valid;
        std::int32_t total = 0;
        TryValidGradeRates(info, valid, total);
        std::int32_t r = engine::Random::Range(0, total);
        for (const auto& [grade, weight] : valid) {
            r -= weight;
            if (r < 0) return grade;
        }
        return Grade::Common;
    }

    void AddQuantity(std::int32_t quantity) {
        _quantity = SaturatingAdd(_quantity, quantity);
        _totalQuantity = SaturatingAdd(_totalQuantity, quantity);
        while (_quantity >= CurrentLevelInfo().NextLevelRequireCount) {
            const std::int32_t require = CurrentLevelInfo().NextLevelRequireCount;
            if (!LevelUp()) break;
            _quantity -= require;
        }
    }

    bool LevelUp() {
        if (_level < static_cast<std::int32_t>(_gachaInfo.GachaGradeInfo.Size())) {
            ++_level;
            return true;
        }
        engine::Log::Info("Max Level Reached: " + std::to_string(GachaId()));
        return false;
    }

    // Counters stop at the 32-bit maximum instead of overflowing.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
        const std::int64_t sum = static_cast<std::int64_t>(a) + b;
        return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    }

    std::int32_t _level;
    std::int32_t _quantity;
    std::int32_t _totalQuantity;
    GachaInfo _gachaInfo;
    IGachaAction<T>& _gachaAction;
};

}  // namespace Parvell::Core

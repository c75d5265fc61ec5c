#pragma once
#include <algorithm>
#include <cstdint>

#include "framework/data/Grade.h"
#include "framework/util/DelegateChain.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Core {

// One collectable item of a boost: id, level (0 = not obtained), quantity (copies), grade and
// a value per option type T. Every change of a value is reported to the listeners, which is
// how the boost that holds the element keeps its totals.
template <class T>
class BoostElement {
public:
    using OptionValues = Util::OrderedMap<T, double>;
    using Listener = Util::Delegate<void(T, double)>;

    virtual ~BoostElement() = default;
    BoostElement(const BoostElement&) = delete;
    BoostElement& operator=(const BoostElement&) = delete;

    std::int32_t Id() const { return _id; }
    std::int32_t Level() const { return _level; }
    std::int32_t Quantity() const { return _quantity; }
    Core::Grade Grade() const { return _grade; }

    // Level = max(level, 0), then the values are recalculated (also when unchanged).
    void SetLevel(std::int32_t level) {
        _level = std::max(level, 0);
        CalculateOptionValues();
    }
    // Quantity = max(quantity, 0); no recalculation, no report.
    void SetQuantity(std::int32_t quantity) { _quantity = std::max(quantity, 0); }
    // Level += max(amount, 0), then recalculation.
    virtual void IncreaseLevel(std::int32_t amount) {
        _level = SaturatingAdd(_level, std::max(amount, 0));
        CalculateOptionValues();
    }
    // The first copy of an unobtained element raises it to level 1 (recalculating while the
    // quantity is still the old one); then quantity += amount. Non-positive amounts do nothing.
    virtual void IncreaseQuantity(std::int32_t amount) {
        amount = std::max(amount, 0);
        if (amount > 0 && _level == 0) {
            _level = 1;
            CalculateOptionValues();
        }
        _quantity = SaturatingAdd(_quantity, amount);
    }
    // Quantity = max(quantity - max(amount, 0), 0); the level is not touched.
    void DecreaseQuantity(std::int32_t amount) {
        const std::int64_t left = static_cast<std::int64_t>(_quantity) - std::max(amount, 0);
        _quantity = static_cast<std::int32_t>(std::max<std::int64_t>(left, 0));
    }

    // The stored value; 0 when the element has none for the option type.
    double GetOptionValue(T optionType) const {
        const double* v = _optionValues.Find(optionType);
        return v ? *v : 0.0;
    }
    // Live read-only view of the values.
    const OptionValues& GetStatGrwths() const { return _optionValues; }

    void AddListener(const Listener& call) { _onAnyOptionValueChanged.Add(call); }
    // Removes the last occurrence of an equal listener; unchanged when absent.
    void RemoveListener(const Listener& call) { _onAnyOptionValueChanged.Remove(call); }
    void RemoveAllListener() { _onAnyOptionValueChanged.Clear(); }
    std::size_t ListenerCount() const { return _onAnyOptionValueChanged.Count(); }

protected:
    // The values are the element's own copy; nothing is reported and nothing is recalculated,
    // whatever the level.
    BoostElement(std::int32_t id, std::int32_t level, std::int32_t quantity, Core::Grade grade,
                 const OptionValues& optionValues = {})
        : _optionValues(optionValues), _id(id), _level(std::max(level, 0)), _quantity(std::max(quantity, 0)),
          _grade(grade) {
        // Every value is in place already, so this reports nothing. (Runs the base
        // SetOptionValue: overrides are not reached from a constructor.)
        SetOptionValues(optionValues);
    }

    void SetOptionValues(const OptionValues& optionValues) {
        for (const auto& [type, value] : optionValues) SetOptionValue(type, value);
    }
    // Stores the value and reports the difference to the previous one (the value itself when
    // there was none); an unchanged value reports nothing.
    virtual void SetOptionValue(T optionType, double value) {
        if (double* current = _optionValues.Find(optionType)) {
            if (*current == value) return;
            const double previous = *current;
            *current = value;
            CallOptionValueChanged(optionType, value - previous);
            return;
        }
        _optionValues.Set(optionType, value);
        CallOptionValueChanged(optionType, value);
    }
    // Recomputes the values after a level change, reporting each change.
    virtual void CalculateOptionValues() = 0;
    void CallOptionValueChanged(T optionType, double valueDifference) {
        _onAnyOptionValueChanged.Invoke(optionType, valueDifference);
    }

    // Plain stores for subclasses (what they are given, unclamped).
    void SetLevelValue(std::int32_t level) { _level = level; }
    void SetQuantityValue(std::int32_t quantity) { _quantity = quantity; }
    OptionValues _optionValues;
    Util::DelegateChain<void(T, double)> _onAnyOptionValueChanged;

private:
    // Counters stop at the 32-bit maximum instead of overflowing.
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
        const std::int64_t sum = static_cast<std::int64_t>(a) + b;
        return static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
    }

    std::int32_t _id;
    std::int32_t _level;
    std::int32_t _quantity;
    Core::Grade _grade;
};

}  // namespace Parvell::Core

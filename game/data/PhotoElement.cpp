#include "game/data/PhotoElement.h"

#include <vector>

namespace Parvell::Core {

PhotoElement::PhotoElement(std::int32_t id, std::int32_t level, std::int32_t quantity, Core::Grade grade,
                           const OptionValues& optionValues)
    : BoostElement(id, level, quantity, grade, optionValues), _owned(Level() > 0) {}

void PhotoElement::CalculateOptionValues() {
    // The types are read first: the values are written while walking them.
    std::vector<Lumaro::Enum::PhotoOptionType> types;
    types.reserve(_optionValues.Size());
    for (const auto& [type, value] : _optionValues) types.push_back(type);
    for (auto type : types) {
        double* value = _optionValues.Find(type);
        const double difference = 1.0 - *value;
        *value += difference;
        CallOptionValueChanged(type, difference);  // 0 for a photo already owned
    }
    // Every level change comes through here.
    if (const bool owned = Level() > 0; owned != _owned) {
        _owned = owned;
        if (_ownershipListener) _ownershipListener(*this);
    }
}

}  // namespace Parvell::Core

#pragma once
#include <cstdint>

#include "framework/boost/BoostElement.h"
#include "game/core/GameEnums.h"

namespace Parvell::Core {

// One photo of the collection: level 0 = not owned, 1 = owned; quantity counts the copies
// received this run; its one option value (its album's option type) is 1.0 once owned.
class PhotoElement : public BoostElement<Lumaro::Enum::PhotoOptionType> {
public:
    PhotoElement(std::int32_t id, std::int32_t level, std::int32_t quantity, Core::Grade grade,
                 const OptionValues& optionValues);

protected:
    // Every option value becomes 1.0; the difference to the old value is reported, so the
    // album's total rises by one when the photo becomes owned.
    void CalculateOptionValues() override;
};

}  // namespace Parvell::Core

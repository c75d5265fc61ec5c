#pragma once
#include <cstdint>

#include "framework/boost/BoostElement.h"
#include "framework/util/Delegate.h"
#include "game/core/GameEnums.h"

namespace Parvell::Core {

// One photo of the collection: level 0 = not owned, 1 = owned; quantity counts the copies
// received this run; its one option value (its album's option type) is 1.0 once owned.
class PhotoElement : public BoostElement<Lumaro::Enum::PhotoOptionType> {
public:
    // Told after the photo becomes owned or stops being owned (level above 0 or 0).
    using OwnershipListener = Util::Delegate<void(const PhotoElement&)>;

    PhotoElement(std::int32_t id, std::int32_t level, std::int32_t quantity, Core::Grade grade,
                 const OptionValues& optionValues);

    bool IsOwned() const { return _owned; }
    // One listener at most; a null delegate removes it.
    void SetOwnershipListener(OwnershipListener listener) { _ownershipListener = listener; }

protected:
    // Every option value becomes 1.0; the difference to the old value is reported, so the
    // album's total rises by one when the photo becomes owned. A change of ownership is told.
    void CalculateOptionValues() override;

private:
    bool _owned;
    OwnershipListener _ownershipListener;
};

}  // namespace Parvell::Core

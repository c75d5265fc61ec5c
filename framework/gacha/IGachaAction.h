#pragma once
#include <cstdint>

#include "framework/data/Grade.h"

namespace Parvell::Core {

// The rule a gacha asks how much may still be drawn, and tells of each drawn item.
template <class T>
class IGachaAction {
public:
    virtual ~IGachaAction() = default;
    // How many more times this item may be drawn (the engine itself never asks).
    virtual std::int32_t GetGoodsAllowedCount(const T& item) = 0;
    // How many more items of this grade may be drawn; 0 or more.
    virtual std::int32_t GetGradeAllowedCount(Grade grade) = 0;
    // `item` was drawn `quantity` times.
    virtual void IncreaseQuantity(const T& item, std::int32_t quantity) = 0;
};

}  // namespace Parvell::Core

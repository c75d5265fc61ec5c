#pragma once
#include <cstdint>

namespace Parvell::Core {

// Saved state of one boost element.
struct BoostElementData {
    std::int32_t Id = 0;
    std::int32_t Level = 0;
    std::int32_t Quantity = 0;
};

}  // namespace Parvell::Core

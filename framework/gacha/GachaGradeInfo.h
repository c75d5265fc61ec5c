#pragma once
#include <cstdint>

#include "framework/data/Grade.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Core {

// One level of a gacha: its grade weights (walked in insertion order by the weighted pick)
// and the draws that lead to the next level.
struct GachaGradeInfo {
    std::int32_t GachaLevel = 0;
    std::int32_t NextLevelRequireCount = 0;
    Util::OrderedMap<Grade, std::int32_t> GachaGradeRate;
    std::int32_t GachaGradeTotalRate = 0;  // stored with the level, not read by the engine
    std::int32_t GachaRandombagId = 0;     // stored with the level, not read by the engine

    GachaGradeInfo() = default;
    GachaGradeInfo(std::int32_t gachaLevel, std::int32_t nextLevelRequireCount,
                   Util::OrderedMap<Grade, std::int32_t> gachaGradeRate, std::int32_t gachaGradeTotalRate = 0,
                   std::int32_t gachaRandombagId = 0)
        : GachaLevel(gachaLevel), NextLevelRequireCount(nextLevelRequireCount),
          GachaGradeRate(std::move(gachaGradeRate)), GachaGradeTotalRate(gachaGradeTotalRate),
          GachaRandombagId(gachaRandombagId) {}
};

}  // namespace Parvell::Core

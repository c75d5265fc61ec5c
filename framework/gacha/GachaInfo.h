#pragma once
#include <cstdint>

#include "framework/gacha/GachaGradeInfo.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Core {

// One gacha: its id (the draw notice key and log texts use it) and its levels 1..N.
struct GachaInfo {
    using LevelTable = Util::OrderedMap<std::int32_t, Core::GachaGradeInfo>;

    std::int32_t Id = 0;
    LevelTable GachaGradeInfo;

    GachaInfo() = default;
    GachaInfo(std::int32_t id, LevelTable levels) : Id(id), GachaGradeInfo(std::move(levels)) {}
};

}  // namespace Parvell::Core

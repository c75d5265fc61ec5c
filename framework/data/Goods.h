#pragma once
#include <cstdint>

#include "framework/data/ItemType.h"

namespace Parvell::OutGame {

// The framework's own goods record: an amount of one kind of item (not the game's data record).
struct Goods {
    std::int32_t Id = 0;
    Core::ItemType ItemType = Core::ItemType::None;
    std::int64_t Count = 0;

    Goods() = default;
    Goods(std::int32_t id, Core::ItemType itemType, std::int64_t count) : Id(id), ItemType(itemType), Count(count) {}
};

}  // namespace Parvell::OutGame

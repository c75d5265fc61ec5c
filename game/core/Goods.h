#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Parvell::InGame::Data {

// One currency: 101 coin, 102 ruby, 103 heart. Name and Desc are text ids; IconPath is the
// resource path of its icon.
struct Goods {
    std::int32_t ID = 0;
    std::int32_t Name = 0;
    std::int32_t Desc = 0;
    std::string IconPath;
};

using GoodsPtr = std::shared_ptr<const Goods>;

}  // namespace Parvell::InGame::Data

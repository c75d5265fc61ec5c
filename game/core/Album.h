#pragma once
#include <cstdint>
#include <memory>

#include "game/core/GameEnums.h"

namespace Parvell::InGame::Data {

// One character album. Name and Job are text ids of the data text table; the numbers are the
// character's profile (their units belong to the profile text).
struct Album {
    std::int32_t ID = 0;
    std::int32_t Name = 0;
    std::int32_t Age = 0;
    std::int32_t Job = 0;
    std::int32_t Height = 0;
    std::int32_t Weight = 0;
    std::int32_t Bust = 0;
    std::int32_t Waist = 0;
    std::int32_t Hip = 0;
    Lumaro::Enum::PhotoOptionType OptionType = Lumaro::Enum::PhotoOptionType::None;
};

using AlbumPtr = std::shared_ptr<const Album>;

}  // namespace Parvell::InGame::Data

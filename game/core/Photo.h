#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/data/Grade.h"
#include "game/core/GameEnums.h"

namespace Parvell::InGame::Data {

// One photo of an album. ID is unique across all albums; No counts from 1 within the album;
// Title and Desc are text ids of the data text table.
class Photo {
public:
    std::int32_t ID = 0;
    std::int32_t AlbumID = 0;
    std::int32_t No = 0;
    Core::Grade Grade = Core::Grade::Common;
    std::int32_t Title = 0;
    std::int32_t Desc = 0;
    std::string ImagePath;
    Lumaro::Enum::CollectionMethod CollectionMethod = Lumaro::Enum::CollectionMethod::Default;

    // "Photo : ID AlbumID No Grade Title Desc ImagePath CollectionMethod", enumerations by name.
    std::string ToString() const;
};

using PhotoPtr = std::shared_ptr<const Photo>;

}  // namespace Parvell::InGame::Data

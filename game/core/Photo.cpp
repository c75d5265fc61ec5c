/*
 * Joins a photo's fields into one space-separated line; Title and Desc appear as numeric ids, not
 * as localised text.
 */
#include "game/core/Photo.h"

namespace Parvell::InGame::Data {

std::string Photo::ToString() const {
    return "Photo : " + std::to_string(ID) + " " + std::to_string(AlbumID) + " " + std::to_string(No) + " " +
           Util::EnumName(Grade) + " " + std::to_string(Title) + " " + std::to_string(Desc) + " " + ImagePath + " " +
           Util::EnumName(CollectionMethod);
}

}  // namespace Parvell::InGame::Data

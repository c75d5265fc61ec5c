#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/rules/ContentRecords.h"

namespace server {

// The photo ids the game's content knows, read from its photo records; a save may own only these.
class PhotoCatalog {
public:
    // The ids of the photo records read from `folder` (each an object with an integer "ID").
    // None, with a log line, when the folder could not be listed, holds no photo or any record
    // is unreadable: a partial list would refuse the saves of players who own the missing photos.
    static std::shared_ptr<const PhotoCatalog> FromRecords(const std::optional<ContentRecords>& records,
                                                           const std::filesystem::path& folder);
    // A catalog of exactly these ids (tests, tools).
    explicit PhotoCatalog(std::vector<std::int32_t> ids);

    bool Contains(std::int32_t id) const;
    std::size_t Size() const { return ids_.size(); }

private:
    std::vector<std::int32_t> ids_;  // sorted, unique
};

}  // namespace server

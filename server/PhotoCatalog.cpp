/*
 * Builds the set of known photo ids from a folder of JSON records and answers membership queries
 * on it. Loading is all or nothing: one unreadable record yields null instead of a partial set,
 * which would turn down ids that do exist.
 */
#include "server/PhotoCatalog.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace server {

using engine::Log;

// Contains uses a binary search, so the ids must be sorted; {7, 3, 7} is kept as {3, 7}.
PhotoCatalog::PhotoCatalog(std::vector<std::int32_t> ids) : ids_(std::move(ids)) {
    std::sort(ids_.begin(), ids_.end());
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

bool PhotoCatalog::Contains(std::int32_t id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

std::shared_ptr<const PhotoCatalog> PhotoCatalog::Load(const std::string& dataFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(dataFolder) / "Photo";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Error("backend: no photo records in " + folder.string() + "; photo ids are only range-checked");
        return nullptr;
    }
    std::vector<std::int32_t> ids;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // With exceptions off, bad JSON gives a discarded value, which is no object and so fails
        // the check below.
        const auto record = nlohmann::json::parse(text.str(), nullptr, false);
        const auto id = record.is_object() ? record.find("ID") : record.end();
        // The range is tested on 64 bits before narrowing: 2147483648 is refused, not wrapped to a
        // negative id.
        if (!in || id == record.end() || !id->is_number_integer() ||
            id->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            id->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            Log::Error("backend: the photo record " + entry.path().string() +
                       " has no readable \"ID\"; photo ids are only range-checked");
            return nullptr;
        }
        ids.push_back(static_cast<std::int32_t>(id->get<std::int64_t>()));
    }
    // An empty folder also gives null, since an empty catalog would contain no id at all.
    if (ec || ids.empty()) {
        Log::Error("backend: no photo records in " + folder.string() + "; photo ids are only range-checked");
        return nullptr;
    }
    return std::make_shared<const PhotoCatalog>(std::move(ids));
}

}  // namespace server

/*
 * Turns the content's photo records into a sorted list of distinct ids and answers whether an id
 * is among them. FromRecords collects the ids and hands them to the constructor, which puts them
 * in the order that Contains needs for its binary search.
 */
#include "server/rules/PhotoCatalog.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <limits>

namespace server {

using engine::Log;

PhotoCatalog::PhotoCatalog(std::vector<std::int32_t> ids) : ids_(std::move(ids)) {
    std::sort(ids_.begin(), ids_.end());
    // std::unique drops only neighbouring repeats, so it has to follow the sort: 7, 3, 7 becomes
    // 3, 7, 7 and then 3, 7.
    ids_.erase(std::unique(ids_.begin(), ids_.end()), ids_.end());
}

bool PhotoCatalog::Contains(std::int32_t id) const { return std::binary_search(ids_.begin(), ids_.end(), id); }

std::shared_ptr<const PhotoCatalog> PhotoCatalog::FromRecords(const std::optional<ContentRecords>& records,
                                                              const std::filesystem::path& folder) {
    if (!records || records->empty()) {
        Log::Error("backend: no photo records in " + folder.string() + "; photo ids are only range-checked");
        return nullptr;
    }
    std::vector<std::int32_t> ids;
    ids.reserve(records->size());
    for (const auto& [file, record] : *records) {
        // A record that is not an object yields end(), so the test below refuses it before `id` is
        // dereferenced.
        const auto id = record.is_object() ? record.find("ID") : record.end();
        if (id == record.end() || !id->is_number_integer() ||
            id->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            id->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            Log::Error("backend: the photo record " + file.string() + " has no readable \"ID\"; photo ids are only range-checked");
            return nullptr;
        }
        ids.push_back(static_cast<std::int32_t>(id->get<std::int64_t>()));
    }
    return std::make_shared<const PhotoCatalog>(std::move(ids));
}

}  // namespace server

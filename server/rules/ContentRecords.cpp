/*
 * Loads a folder of JSON files into memory, one record per file. An unreadable or malformed file
 * stays in the list as a discarded value, so callers must check each value before using it.
 */
#include "server/rules/ContentRecords.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace server {

namespace fs = std::filesystem;

nlohmann::json ReadJsonFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return in ? nlohmann::json::parse(text.str(), nullptr, false) : nlohmann::json(nlohmann::json::value_t::discarded);
}

std::optional<ContentRecords> ReadContentRecords(const fs::path& folder) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) return std::nullopt;
    // Directory iteration has no defined order; GachaRates::Load keeps the first record of a
    // repeated id, so sorting makes that choice repeatable.
    std::sort(files.begin(), files.end());
    ContentRecords records;
    records.reserve(files.size());
    for (auto& file : files) {
        nlohmann::json value = ReadJsonFile(file);
        records.push_back({std::move(file), std::move(value)});
    }
    return records;
}

}  // namespace server

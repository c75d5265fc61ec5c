#pragma once
// The game's content records (one JSON object per file) as the service reads them.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <vector>

namespace server {

struct ContentRecord {
    std::filesystem::path file;
    nlohmann::json value;  // discarded when the file cannot be read or is not JSON
};
using ContentRecords = std::vector<ContentRecord>;

// A whole JSON file; a discarded value when it cannot be read or parsed.
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// Every "*.json" file of `folder`, in file-name order; none when the folder cannot be listed.
std::optional<ContentRecords> ReadContentRecords(const std::filesystem::path& folder);

}  // namespace server

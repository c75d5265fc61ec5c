/*
 * Turns photo and album records plus the fixed gacha setups into the percentages shown for each
 * grade and photo. Load does the work in one pass: it checks the records, groups drawable photos
 * by grade, then shares out each setup's weights. Bad records make it fail as a whole, while
 * missing text tables only cost wording, because Text falls back to the key.
 */
#include "server/rules/GachaRates.h"

#include "engine/base/Log.h"
#include "server/rules/GachaSetups.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

namespace server {
namespace {

namespace fs = std::filesystem;
using engine::Log;
using json = nlohmann::json;

// A missing field, a fraction, a string and an out-of-range number all give nullopt; 2147483648 is
// refused here instead of wrapping to a negative id.
std::optional<std::int32_t> Int32(const json& record, const char* field) {
    const auto it = record.find(field);
    if (it == record.end() || !it->is_number_integer()) return std::nullopt;
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string Str(const json& record, const char* field) {
    const auto it = record.find(field);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// False, with a log line, when one of the records cannot be read.
bool AllReadable(const ContentRecords& records) {
    for (const auto& [file, record] : records) {
        if (!record.is_object()) {
            Log::Error("backend: the rates page cannot read " + file.string());
            return false;
        }
    }
    return true;
}

GachaRates::TextTable ReadTable(const fs::path& file) {
    GachaRates::TextTable table;
    const json data = ReadJsonFile(file);
    const auto entries = data.is_object() ? data.find("entries") : data.end();
    if (entries == data.end() || !entries->is_object()) {
        Log::Warning("backend: the rates page has no texts from " + file.string() + "; it shows their ids");
        return table;
    }
    for (const auto& [key, languages] : entries->items()) {
        if (!languages.is_object()) continue;
        for (const auto& [language, text] : languages.items())
            if (text.is_string()) table[key][language] = text.get<std::string>();
    }
    return table;
}

}  // namespace

// Tries the asked language, then English, then returns the key itself. An empty translation counts
// as missing, so a blank entry never hides the English text.
std::string GachaRates::Text(const TextTable& table, const std::string& key, const std::string& language) {
    const auto entry = table.find(key);
    if (entry == table.end()) return key;
    for (const std::string& choice : {language, std::string("en")}) {
        const auto text = entry->second.find(choice);
        if (text != entry->second.end() && !text->second.empty()) return text->second;
    }
    return key;
}

std::optional<GachaRates> GachaRates::Load(const std::optional<ContentRecords>& photoRecords, const std::string& dataFolder,
                                          const std::string& localizationFolder) {
    const fs::path data(dataFolder);
    // Albums are read only once the photos have passed, so a set albumRecords implies a set
    // photoRecords. The check below relies on that when it dereferences photoRecords last.
    const std::optional<ContentRecords> albumRecords =
        photoRecords && AllReadable(*photoRecords) ? ReadContentRecords(data / "Album") : std::nullopt;
    if (dataFolder.empty() || !albumRecords || !AllReadable(*albumRecords) || photoRecords->empty()) {
        Log::Error("backend: no readable photo and album records in " + data.string() + "; no rates page");
        return std::nullopt;
    }
    GachaRates rates;
    for (const auto& [file, record] : *albumRecords) {
        const auto id = Int32(record, "ID");
        // An album without a readable name is still kept, with text id 0, because its presence in
        // this map is what lets its photos through below.
        if (id) rates.albumNameTextIds[*id] = Int32(record, "Name").value_or(0);
    }
    // The gacha photos of each grade, as the game draws them: photos of albums it did not load
    // are left out, as the game leaves them out.
    std::map<std::string, std::vector<Photo>> byGrade;
    std::set<std::int32_t> seen;  // the first record of an id counts, as in the game
    for (const auto& [file, record] : *photoRecords) {
        const auto id = Int32(record, "ID");
        const auto album = Int32(record, "AlbumID");
        if (!id || !album) {
            Log::Error("backend: the photo record " + file.string() + " has no readable \"ID\" or \"AlbumID\"; no rates page");
            return std::nullopt;
        }
        // This comes before the filter below, so a first record that is not a gacha photo still
        // shuts out later records with the same id.
        if (!seen.insert(*id).second) continue;
        if (Str(record, "CollectionMethod") != "Gacha" || !rates.albumNameTextIds.contains(*album)) continue;
        byGrade[Str(record, "Grade")].push_back({*id, *album, Int32(record, "Title").value_or(0), 0});
    }
    for (const auto& setup : kGachaSetups) {
        Gacha gacha{setup.id, std::string(setup.currencyTextKey), {}};
        // A grade without a gacha photo is never drawn: the others share its weight.
        auto drawable = [&](std::size_t g) { return setup.gradeWeights[g] > 0 && !byGrade[std::string(kGrades[g])].empty(); };
        // With weights 70, 20 and 10 and no photo in the last grade, total is 90 and the shares
        // become 77.8 and 22.2. Total cannot be zero in the division, since a grade that gets
        // there has added its own positive weight.
        double total = 0;
        for (std::size_t g = 0; g < kGrades.size(); ++g) total += drawable(g) ? setup.gradeWeights[g] : 0;
        for (std::size_t g = 0; g < kGrades.size(); ++g) {
            if (!drawable(g)) continue;
            // The photos are copied, not moved, because the next setup draws on the same byGrade
            // lists.
            Grade grade{std::string(kGrades[g]), 100.0 * setup.gradeWeights[g] / total,
                        DrawsOnlyUnowned(kGrades[g]), byGrade[std::string(kGrades[g])]};
            // Photos of a grade are equally likely: 8 photos in a 20 percent grade get 2.5 each.
            for (auto& photo : grade.photos) photo.percent = grade.percent / static_cast<double>(grade.photos.size());
            gacha.grades.push_back(std::move(grade));
        }
        // A setup with no drawable grade is still listed, with an empty grades list.
        rates.gachas.push_back(std::move(gacha));
    }
    const fs::path texts(localizationFolder);
    rates.interfaceTexts = ReadTable(texts / "UILocalizationTable.json");
    rates.contentTexts = ReadTable(texts / "CSVLocalizationTable.json");
    return rates;
}

}  // namespace server

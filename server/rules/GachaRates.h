#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "server/rules/ContentRecords.h"

namespace server {

// What a player can draw from each gacha and how likely each photo is, read from the game's
// content (the photo and album records and the text tables) and the gachas' grade weights.
struct GachaRates {
    struct Photo {
        std::int32_t id = 0;
        std::int32_t albumId = 0;
        std::int32_t titleTextId = 0;
        double percent = 0;  // for a player who owns none of the grade's photos
    };
    struct Grade {
        std::string name;  // "Rare"
        double percent = 0;
        bool onlyUnowned = false;  // owned photos of this grade are not drawn again
        std::vector<Photo> photos;
    };
    struct Gacha {
        std::int32_t id = 0;
        std::string currencyTextKey;
        std::vector<Grade> grades;  // grades that can be drawn, in draw order
    };
    // text key -> language -> text
    using TextTable = std::map<std::string, std::map<std::string, std::string>>;

    std::vector<Gacha> gachas;
    std::map<std::int32_t, std::int32_t> albumNameTextIds;  // album id -> its name's text id
    TextTable interfaceTexts;  // UILocalizationTable
    TextTable contentTexts;    // CSVLocalizationTable, keyed by the record text ids

    // From the photo records already read from `dataFolder`/Photo, that folder's /Album records
    // and the tables in `localizationFolder`. None, with a log line, when the records cannot be
    // read (the page would list wrong figures); missing texts only show their ids.
    static std::optional<GachaRates> Load(const std::optional<ContentRecords>& photoRecords, const std::string& dataFolder,
                                          const std::string& localizationFolder);

    // The text in `language`, else English, else the key itself.
    static std::string Text(const TextTable& table, const std::string& key, const std::string& language);
};

}  // namespace server

#pragma once
#include "server/rules/PhotoCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/core/OrderedJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace server {

// The player's record as the service stores it.
struct PlayerRecord {
    std::vector<std::int32_t> photoList;
    std::vector<std::pair<std::string, std::int32_t>> currency;  // goods id text -> balance, in order
    std::int32_t gamePlayCount = 0;
    std::int32_t maxScore = 0;
    std::int32_t maxFever = 0;
    std::vector<std::string> remoteData;

    bool operator==(const PlayerRecord&) const = default;
};

// Limits the service applies to what a client may store.
struct RecordLimits {
    std::size_t maxPhotoIds = 10000;
    // The photo ids the content knows; without it any 32-bit id passes.
    std::shared_ptr<const PhotoCatalog> knownPhotos;
};

// The five members a save writes, in their storage form (made once per save, on the caller's
// thread, and used both for the database row and the reply).
struct RecordUpdate {
    std::string photoList;  // PhotoListToText
    std::string currency;   // CurrencyToText
    std::int32_t gamePlayCount = 0;
    std::int32_t maxScore = 0;
    std::int32_t maxFever = 0;

    static RecordUpdate From(const PlayerRecord& record);
};

// The "getMe"/"updateMe" reply for a saved record, given the stored remote data's JSON text.
std::string UpdateReplyText(const RecordUpdate& update, const std::string& remoteDataText);

// The goods keys a record may hold: "101" coin, "102" ruby, "103" heart.
bool IsKnownGoodsKey(const std::string& key);

// The record as the game reads it: members "PhotoList", "Currency", "GamePlayCount", "MaxScore",
// "MaxFever", "RemoteData".
engine::OrderedJson RecordToReply(const PlayerRecord& record);

// Reads the "updateMe" data: an object with "photoList", "currency", "maxScore", "maxFever" and
// "gamePlayCount", every one of them: the balances of all three goods and the three statistics are
// integers from 0 to 2,147,483,647; only known goods keys; photo ids are distinct 32-bit integers that the catalog (when there is one)
// knows, at most `maxPhotoIds` of them. Other members are ignored (remote data is kept by the
// store). Returns none and sets `error` when anything is invalid.
std::optional<PlayerRecord> ParseUpdateData(const nlohmann::json& data, const RecordLimits& limits,
                                            std::string& error);

// Reads the new-player template: the same members and rules, each optional (missing counts as
// empty / 0, a goods it leaves out has no balance), plus an optional "remoteData" list of texts. The catalog is not applied, and a photo
// named twice is kept once.
std::optional<PlayerRecord> ParseTemplate(const nlohmann::json& data, const RecordLimits& limits,
                                          std::string& error);

// Storage form of the lists and the map (compact JSON).
std::string PhotoListToText(const std::vector<std::int32_t>& ids);
std::string CurrencyToText(const std::vector<std::pair<std::string, std::int32_t>>& currency);
std::string RemoteDataToText(const std::vector<std::string>& remoteData);
// Reverse of the storage forms; false when the stored text is not what we wrote.
bool PhotoListFromText(const std::string& text, std::vector<std::int32_t>& out);
bool CurrencyFromText(const std::string& text, std::vector<std::pair<std::string, std::int32_t>>& out);
bool RemoteDataFromText(const std::string& text, std::vector<std::string>& out);

}  // namespace server

/*
 * Moves a player's record between client or template JSON, the PlayerRecord struct and the compact
 * JSON texts used for storage and replies. ParseUpdateData and ParseTemplate share Parse, whose
 * `required` flag switches between the strict reading of a save and the lenient one of a template.
 * RecordUpdate::From turns a parsed record into texts once, and UpdateReplyText joins those texts
 * into the reply without building a JSON tree. The functions ending in FromText read the texts
 * back and signal failure by their return value alone.
 */
#include "server/rules/PlayerRecord.h"

#include <algorithm>
#include <limits>

namespace server {
namespace {

using json = nlohmann::json;

// True when the value is an integer number within the 32-bit signed range.
template <class Json>
bool ReadInt32(const Json& value, std::int32_t& out) {
    // Unsigned values are tested first because is_number_integer is true for them as well, and
    // reading a huge one as a signed 64-bit number would wrap: 18446744073709551615 would become
    // -1 and pass the range test.
    if (value.is_number_unsigned()) {
        const auto v = value.template get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.template get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    return false;
}

// True for an integer from 0 to the 32-bit maximum: balances and statistics never go below zero.
template <class Json>
bool ReadCount(const Json& value, std::int32_t& out) {
    // `out` is already written when a negative number is refused (-5 leaves -5 there), so callers
    // must go by the return value.
    return ReadInt32(value, out) && out >= 0;
}

// `checked`: a client's list (distinct, known ids); unchecked for what the store wrote itself.
bool ReadPhotoList(const json& value, const RecordLimits& limits, bool checked, std::vector<std::int32_t>& out,
                   std::string& error) {
    if (!value.is_array()) {
        error = "photoList must be an array of integers";
        return false;
    }
    // Tested before the reserve and the loop, so an oversized list is refused without reading its
    // items. Exactly `maxPhotoIds` ids still pass.
    if (value.size() > limits.maxPhotoIds) {
        error = "photoList holds more than " + std::to_string(limits.maxPhotoIds) + " ids";
        return false;
    }
    out.clear();
    out.reserve(value.size());
    for (const auto& item : value) {
        std::int32_t id = 0;
        if (!ReadInt32(item, id)) {
            error = "photoList must hold 32-bit integers";
            return false;
        }
        if (checked && limits.knownPhotos && !limits.knownPhotos->Contains(id)) {
            error = "photoList holds the unknown photo id " + std::to_string(id);
            return false;
        }
        out.push_back(id);
    }
    if (checked) {
        // The sort works on a copy because the record keeps the client's order. For 5, 9, 5 the
        // copy becomes 5, 5, 9 and the search stops at the first 5, the id named in the error.
        std::vector<std::int32_t> sorted = out;
        std::sort(sorted.begin(), sorted.end());
        if (const auto twice = std::adjacent_find(sorted.begin(), sorted.end()); twice != sorted.end()) {
            error = "photoList holds the photo id " + std::to_string(*twice) + " twice";
            return false;
        }
    }
    return true;
}

// `complete`: a save's balances, which hold all three goods (a save without one would take the
// balance out of the record).
bool ReadCurrency(const json& value, bool complete, std::vector<std::pair<std::string, std::int32_t>>& out,
                  std::string& error) {
    if (!value.is_object()) {
        error = "currency must be an object";
        return false;
    }
    out.clear();
    // Stored in the fixed goods order whatever order the client wrote them in.
    for (const char* key : {"101", "102", "103"}) {
        auto it = value.find(key);
        if (it == value.end()) {
            if (!complete) continue;
            error = std::string("currency \"") + key + "\" is missing";
            return false;
        }
        std::int32_t balance = 0;
        if (!ReadCount(*it, balance)) {
            error = std::string("currency \"") + key + "\" must be an integer from 0 to 2147483647";
            return false;
        }
        out.emplace_back(key, balance);
    }
    // The loop added one entry for each goods key it found, so a larger member count means some
    // other key is present: {"101": 5, "104": 1} gives one entry against two members.
    if (out.size() != value.size()) {
        error = "currency holds a key other than \"101\", \"102\", \"103\"";
        return false;
    }
    return true;
}

// Reads one statistic by name, treating null like an absent member. When it is optional and
// absent, `out` is left alone and so keeps the 0 that PlayerRecord starts with.
bool ReadNumber(const json& data, const char* name, bool required, std::int32_t& out, std::string& error) {
    auto it = data.find(name);
    if (it == data.end() || it->is_null()) {
        if (!required) return true;
        error = std::string(name) + " is missing";
        return false;
    }
    if (!ReadCount(*it, out)) {
        error = std::string(name) + " must be an integer from 0 to 2147483647";
        return false;
    }
    return true;
}

// The shared reading of saves and templates. `required` also becomes ReadPhotoList's `checked` and
// ReadCurrency's `complete`, so one flag makes the members mandatory, demands distinct known photo
// ids and asks for all three balances. Reading stops at the first fault, in the order photoList,
// currency, statistics, and `error` describes that one.
std::optional<PlayerRecord> Parse(const json& data, const RecordLimits& limits, bool required,
                                  std::string& error) {
    if (!data.is_object()) {
        error = "data must be an object";
        return std::nullopt;
    }
    PlayerRecord record;
    for (const char* name : {"photoList", "currency"}) {
        auto it = data.find(name);
        if (it == data.end() || it->is_null()) {
            if (required) {
                error = std::string(name) + " is missing";
                return std::nullopt;
            }
            continue;
        }
        const bool ok = std::string(name) == "photoList" ? ReadPhotoList(*it, limits, required, record.photoList, error)
                                                         : ReadCurrency(*it, required, record.currency, error);
        if (!ok) return std::nullopt;
    }
    if (!ReadNumber(data, "maxScore", required, record.maxScore, error) ||
        !ReadNumber(data, "maxFever", required, record.maxFever, error) ||
        !ReadNumber(data, "gamePlayCount", required, record.gamePlayCount, error)) {
        return std::nullopt;
    }
    return record;
}

}  // namespace

// The same three keys are listed in ReadCurrency; a goods added only here would still be refused
// when a record is parsed.
bool IsKnownGoodsKey(const std::string& key) { return key == "101" || key == "102" || key == "103"; }

// UpdateReplyText writes these members by hand, so a changed name, order or addition here must be
// repeated there or the two replies drift apart.
engine::OrderedJson RecordToReply(const PlayerRecord& record) {
    engine::OrderedJson user = engine::OrderedJson::object();
    user["PhotoList"] = record.photoList;
    engine::OrderedJson currency = engine::OrderedJson::object();
    for (const auto& [key, balance] : record.currency) currency[key] = balance;
    user["Currency"] = std::move(currency);
    user["GamePlayCount"] = record.gamePlayCount;
    user["MaxScore"] = record.maxScore;
    user["MaxFever"] = record.maxFever;
    user["RemoteData"] = record.remoteData;
    return user;
}

std::optional<PlayerRecord> ParseUpdateData(const nlohmann::json& data, const RecordLimits& limits,
                                            std::string& error) {
    return Parse(data, limits, true, error);
}

std::optional<PlayerRecord> ParseTemplate(const nlohmann::json& data, const RecordLimits& limits,
                                          std::string& error) {
    // Only the size limit is carried over, without the catalog. It counts repeats, since they are
    // removed afterwards: with a limit of 2, the list 4, 4, 4 is refused although one id would
    // remain.
    auto record = Parse(data, RecordLimits{limits.maxPhotoIds, nullptr}, false, error);
    if (!record) return record;
    // A photo named twice is owned once (a save may not name it twice).
    std::vector<std::int32_t> seen;
    auto& photos = record->photoList;
    // Keeps the first mention of each id and the order of the rest: 7, 3, 7 becomes 7, 3. The
    // linear search in `seen` makes the work grow with the square of the list's length.
    photos.erase(std::remove_if(photos.begin(), photos.end(),
                                [&](std::int32_t id) {
                                    if (std::find(seen.begin(), seen.end(), id) != seen.end()) return true;
                                    seen.push_back(id);
                                    return false;
                                }),
                 photos.end());
    // Parse does not look at this member, so it is read here once the others have passed. Absent
    // or null leaves the list empty.
    auto it = data.find("remoteData");
    if (it != data.end() && !it->is_null()) {
        if (!it->is_array()) {
            error = "remoteData must be an array of texts";
            return std::nullopt;
        }
        for (const auto& item : *it) {
            if (!item.is_string()) {
                error = "remoteData must be an array of texts";
                return std::nullopt;
            }
            record->remoteData.push_back(item.get<std::string>());
        }
    }
    return record;
}

// Written by hand, not through a JSON tree: these run for every save.
std::string PhotoListToText(const std::vector<std::int32_t>& ids) {
    std::string text = "[";
    // Eight characters per id cover seven digits and a comma, so 1000 ids reserve 8002. Longer ids
    // only make the string grow.
    text.reserve(ids.size() * 8 + 2);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) text += ',';
        text += std::to_string(ids[i]);
    }
    text += ']';
    return text;
}

// Writes the entries in the order the record holds them: 101 with 5 and 102 with 0 give
// {"101":5,"102":0}.
std::string CurrencyToText(const std::vector<std::pair<std::string, std::int32_t>>& currency) {
    std::string text = "{";
    for (std::size_t i = 0; i < currency.size(); ++i) {
        if (i > 0) text += ',';
        text += json(currency[i].first).dump();  // the key, quoted and escaped
        text += ':';
        text += std::to_string(currency[i].second);
    }
    text += '}';
    return text;
}

// An empty list gives "[]" rather than an empty text, so the result can always stand as a JSON
// value in UpdateReplyText.
std::string RemoteDataToText(const std::vector<std::string>& remoteData) { return json(remoteData).dump(); }

// The values are matched to the struct by position. The three counts share one type, so swapping
// two of them would still compile and store them under the wrong names.
RecordUpdate RecordUpdate::From(const PlayerRecord& record) {
    return RecordUpdate{PhotoListToText(record.photoList), CurrencyToText(record.currency), record.gamePlayCount,
                        record.maxScore, record.maxFever};
}

// The photo, currency and remote data texts are inserted unchecked, so each must be a complete
// JSON value; an empty `remoteDataText` would leave "RemoteData" without a value and the reply
// unreadable.
std::string UpdateReplyText(const RecordUpdate& update, const std::string& remoteDataText) {
    // Same members and order as RecordToReply, joined as text: this runs for every save.
    std::string text;
    text.reserve(update.photoList.size() + update.currency.size() + remoteDataText.size() + 128);
    text += R"({"result":{"Ok":true,"User":{"PhotoList":)";
    text += update.photoList;
    text += R"(,"Currency":)";
    text += update.currency;
    text += R"(,"GamePlayCount":)";
    text += std::to_string(update.gamePlayCount);
    text += R"(,"MaxScore":)";
    text += std::to_string(update.maxScore);
    text += R"(,"MaxFever":)";
    text += std::to_string(update.maxFever);
    text += R"(,"RemoteData":)";
    text += remoteDataText;
    // Closes "User", "result" and the outer object.
    text += "}}}";
    return text;
}

// With exceptions turned off, broken text parses to a discarded value, which is not an array, so
// it ends as false. No catalog and no practical size limit apply, so a lowered limit or a photo
// gone from the content does not make a stored list unreadable.
bool PhotoListFromText(const std::string& text, std::vector<std::int32_t>& out) {
    const json value = json::parse(text, nullptr, false);
    std::string error;
    return ReadPhotoList(value, RecordLimits{std::numeric_limits<std::size_t>::max(), nullptr}, false, out, error);
}

// Uses the ordered type because plain json would sort the keys. Any key and any 32-bit balance is
// taken here. If a later balance is unreadable, `out` already holds the entries before it, so it
// must not be used after false.
bool CurrencyFromText(const std::string& text, std::vector<std::pair<std::string, std::int32_t>>& out) {
    const engine::OrderedJson value = engine::OrderedJson::parse(text, nullptr, false);
    if (!value.is_object()) return false;
    out.clear();
    for (const auto& [key, balance] : value.items()) {
        std::int32_t v = 0;
        if (!ReadInt32(balance, v)) return false;
        out.emplace_back(key, v);
    }
    return true;
}

// On false, `out` is either untouched, when the text is not an array, or holds the items read
// before the bad one.
bool RemoteDataFromText(const std::string& text, std::vector<std::string>& out) {
    const json value = json::parse(text, nullptr, false);
    if (!value.is_array()) return false;
    out.clear();
    for (const auto& item : value) {
        if (!item.is_string()) return false;
        out.push_back(item.get<std::string>());
    }
    return true;
}

}  // namespace server

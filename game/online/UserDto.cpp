/*
 * Builds the player's record and writes it out as readable text or as JSON. The constructor makes
 * sure Currency and RemoteData point to a container, and ToString and ToJson dereference both
 * without a check. PhotoList may stay null, so each of them tests it first.
 */
#include "game/online/UserDto.h"

#include <limits>

#include "engine/core/OrderedJson.h"

// The pointers are taken over, not the contents copied: a caller that keeps its own shared_ptr
// shares the container with the record.
UserDto::UserDto(std::shared_ptr<std::vector<std::int32_t>> photoList, std::shared_ptr<CurrencyMap> currency,
                 std::int32_t gamePlayCount, std::int32_t maxScore, std::int32_t maxFever,
                 std::shared_ptr<std::vector<std::string>> remoteData)
    : PhotoList(std::move(photoList)),
      Currency(currency ? std::move(currency) : std::make_shared<CurrencyMap>()),
      GamePlayCount(gamePlayCount),
      MaxScore(maxScore),
      MaxFever(maxFever),
      RemoteData(remoteData ? std::move(remoteData) : std::make_shared<std::vector<std::string>>()) {}

std::string UserDto::ToString() const {
    auto join = [](const auto& items, auto&& text) {
        std::string out;
        for (const auto& item : items) {
            if (!out.empty()) out += ", ";
            out += text(item);
        }
        return out;
    };
    std::string photos;
    if (PhotoList) photos = join(*PhotoList, [](std::int32_t id) { return std::to_string(id); });
    const std::string currency =
        join(*Currency, [](const auto& entry) { return entry.first + ": " + std::to_string(entry.second); });
    const std::string remote = join(*RemoteData, [](const std::string& s) { return s; });
    return "PhotoList: " + photos + ", Currency: " + currency + ", GamePlayCount: " + std::to_string(GamePlayCount) +
           ", MaxScore: " + std::to_string(MaxScore) + ", MaxFever: " + std::to_string(MaxFever) +
           ", RemoteData: " + remote;
}

std::string UserDto::ToJson() const {
    engine::OrderedJson json;
    // A missing list is written as null and an empty one as [], which keeps the two apart for a
    // reader.
    json["PhotoList"] = PhotoList ? engine::OrderedJson(*PhotoList) : engine::OrderedJson(nullptr);
    // Starts as an explicit object so that a map without entries is written as {} and not as null.
    engine::OrderedJson currency = engine::OrderedJson::object();
    for (const auto& [key, balance] : *Currency) currency[key] = balance;
    json["Currency"] = std::move(currency);
    json["GamePlayCount"] = GamePlayCount;
    json["MaxScore"] = MaxScore;
    json["MaxFever"] = MaxFever;
    json["RemoteData"] = *RemoteData;
    return json.dump();
}

// Brings a 64-bit value into the record's range of 0 to 2147483647: -5 gives 0 and 3000000000
// gives 2147483647. Both bounds are tested before the cast, which would otherwise change the
// value.
std::int32_t UserDto::ClampToRecord(std::int64_t value) {
    if (value < 0) return 0;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

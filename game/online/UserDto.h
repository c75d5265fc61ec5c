#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/IndexedOrderedMap.h"

// Goods id as text ("101", "102", "103") to balance, in the order the entries were added.
using CurrencyMap = engine::IndexedOrderedMap<std::string, std::int32_t>;

// The player's server record: owned photos, balances, mini-game statistics.
// Holds the lists and the map it is given (shared, never copied); a null photo list stays null.
class UserDto {
public:
    UserDto(std::shared_ptr<std::vector<std::int32_t>> photoList, std::shared_ptr<CurrencyMap> currency,
            std::int32_t gamePlayCount, std::int32_t maxScore, std::int32_t maxFever,
            std::shared_ptr<std::vector<std::string>> remoteData);

    std::shared_ptr<std::vector<std::int32_t>> PhotoList;
    std::shared_ptr<CurrencyMap> Currency;
    std::int32_t GamePlayCount = 0;
    std::int32_t MaxScore = 0;
    std::int32_t MaxFever = 0;
    std::shared_ptr<std::vector<std::string>> RemoteData;

    // "PhotoList: 1, 2, Currency: 101: 5, 102: 0, GamePlayCount: ..., RemoteData: "
    std::string ToString() const;
    // Members named exactly as the fields, in field order (debug aid).
    std::string ToJson() const;

    // A 64-bit balance or score as the record holds it: above 2,147,483,647 it is sent as
    // 2,147,483,647 and below 0 as 0, never wrapped.
    static std::int32_t ClampToRecord(std::int64_t value);
};

#pragma once
#include "server/rules/PlayerRecord.h"
#include "server/service/Requests.h"

#include <optional>
#include <string_view>

namespace server {

// Reads an "updateMe" body of the plain shape the game sends -- {"data": {...}} holding the five
// members once each, keys without escapes, balances, statistics and photo ids as plain digits --
// straight from the text, without building a JSON tree. The record it gives is the one
// ReadUpdateRequest's full reading gives; none for any other shape or anything that breaks a
// rule, which the full reading then decides on (and words the refusal of).
std::optional<PlayerRecord> ReadPlainSaveBody(std::string_view body, const RequestLimits& limits);

}  // namespace server

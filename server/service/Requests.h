#pragma once
#include "server/rules/PlayerRecord.h"
#include "server/store/Store.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// What the service accepts in request bodies, beyond the record's own rules.
struct RequestLimits {
    int maxJsonDepth = 16;
    RecordLimits record;
    std::size_t maxEventsPerRequest = 100;
    std::size_t maxParamsPerEvent = 32;
    std::size_t maxTextLength = 1024;
};

// True when no object or array in the text nests deeper than `maxDepth` (strings are skipped).
bool JsonDepthWithin(std::string_view text, int maxDepth);

// The "data" member of a callable function's body {"data": ...}; null for an empty body or one
// without it. None and `error` set when the body is not JSON, nests too deeply, names a member
// twice in one object or is no object.
std::optional<nlohmann::json> ReadFunctionData(std::string_view body, const RequestLimits& limits, std::string& error);

// The record an "updateMe" body asks to store (ParseUpdateData's rules); none and `error` set when
// anything in it is invalid.
std::optional<PlayerRecord> ReadUpdateRequest(std::string_view body, const RequestLimits& limits, std::string& error);

// The events of a "/v1/events" body {"events": [{"name": ..., "params": [{"name", "value"}...]}]},
// attributed to `userId`: a "userUID" parameter always carries that id, whatever the body said.
// None and `error` set when any event is malformed (the request is refused whole).
std::optional<std::vector<StoredEvent>> ReadEventsRequest(std::string_view body, const RequestLimits& limits,
                                                          const std::string& userId, std::string& error);

}  // namespace server

#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// How deep arrays and objects read from outside the program (files, replies) may nest. Our own
// formats nest four levels at most; copying, comparing and writing a parsed value recurse once
// per level, so a deeper text could exhaust the stack long after it was read.
inline constexpr int kMaxJsonDepth = 100;

// Parses JSON that comes from outside the program, without exceptions: a discarded value when
// the text is not JSON. Arrays and objects nested deeper than kMaxJsonDepth are left out (a
// member or item that was one is dropped) with one warning naming `origin`.
template <class Json>
Json ParseJsonInput(std::string_view text, std::string_view origin) {
    bool pruned = false;
    const auto keepShallow = [&pruned](int depth, typename Json::parse_event_t event, Json&) {
        const bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (!opens || depth < kMaxJsonDepth) return true;
        pruned = true;
        return false;
    };
    Json parsed = Json::parse(text, keepShallow, false);
    if (pruned && !parsed.is_discarded()) {
        Log::Warning(std::string(origin) + ": parts nested deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels are left out");
    }
    return parsed;
}

}  // namespace engine

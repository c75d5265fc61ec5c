#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/IndexedOrderedMap.h"

namespace engine {

// JSON whose objects keep their members in the order they were read or added (replies, the
// configuration cache, localisation tables, requests we write), each member found by a hash
// index rather than a search, so reading an object of N members costs N steps.
using OrderedJson = nlohmann::basic_json<IndexedOrderedMap>;

}  // namespace engine

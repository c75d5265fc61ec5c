#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Parvell::Manager {

// The tuning value `key` as an amount the game charges, pays or counts (every tuning value the
// game reads is one): 0 when the data lacks it; none, with an error log line naming the key,
// when its text is not an integer or is below zero. What depends on a value that is none is
// unavailable (a draw, an unlock), never free, and a cost never turns into a credit.
std::optional<std::int32_t> ReadTuningAmount(const std::string& key);

}  // namespace Parvell::Manager

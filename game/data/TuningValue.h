#pragma once
#include <cstdint>
#include <string>

namespace Parvell::Manager {

// The tuning value `key` as a 32-bit integer: 0 when the data lacks it, and 0 with an error log
// line when its text is not an integer (the game carries on with the default).
std::int32_t ReadTuningInt(const std::string& key);

}  // namespace Parvell::Manager

#pragma once

namespace Parvell::Util {

// Languages by their index in the localisation system's list (English, Japanese, Korean).
// NotSelected names no language and is never selected.
enum class LocalType : int { English = 0, Japanese = 1, Korean = 2, NotSelected = 3 };

}  // namespace Parvell::Util

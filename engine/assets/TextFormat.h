#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LocArg.h"

namespace engine {

// Number formatting conventions of one language.
struct Culture {
    std::string code = "en";
    char groupSeparator = ',';
    char decimalSeparator = '.';
};

// Fills the positional placeholders of a localised pattern: "{0}", "{1:D3}" (zero-padded
// integer), "{2:N0}" (grouped number with N decimals), "{3:F2}" (fixed decimals); "{{" and "}}"
// stand for braces. A placeholder naming a missing argument, or malformed, is left as written
// and reported in `problem` (when given) so a bad translation never takes the text down.
std::string FormatText(std::string_view pattern, const std::vector<LocArg>& args, const Culture& culture,
                       std::string* problem = nullptr);

// A number's shortest round-trip text ("0.5", "7", "1000.5") in the given culture.
std::string FormatNumber(double value, const Culture& culture);

}  // namespace engine

#pragma once
// Command-line flags of the "--name value" and "--name=value" forms.
#include <optional>
#include <string>

namespace engine {

struct LongFlag {
    std::string name;                  // "--name", or the argument as given when it is no flag
    std::optional<std::string> value;  // the part after '=', when the flag carried one
};

// Splits "--name=value" at its first '='; any other argument comes back whole, without a value.
inline LongFlag SplitLongFlag(const std::string& arg) {
    const auto eq = arg.find('=');
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

}  // namespace engine

/*
 * Reads a whole text as a decimal number, the test ParseEnum and ParseEnumMember make before they
 * look for names.
 */
#include "framework/util/EnumTraits.h"

#include <charconv>

namespace Parvell::Util::detail {

std::optional<long long> ParseEnumNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    const bool signOk = s[0] == '-' || s[0] == '+';
    if (!(signOk || (s[0] >= '0' && s[0] <= '9'))) return std::nullopt;
    if (s[0] == '+') s.remove_prefix(1);
    long long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Leftover characters fail the parse: "12a" is no number.
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace Parvell::Util::detail

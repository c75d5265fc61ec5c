/*
 * Strict conversions from text to single values: text that does not parse throws instead of
 * falling back to a default. The integer versions tell a number that is too large from malformed
 * text by the exception type, while the others throw only invalid_argument.
 */
#include <stdexcept>
#include <string>

#include "framework/toolkit/Toolkit.h"

namespace Parvell::Util {
namespace {

// Reached only after an integer parse has failed; a second parse as double picks the exception.
// For Int32, "99999999999" gives out_of_range and "abc" gives invalid_argument.
[[noreturn]] void ThrowNumberError(std::string_view s, NumberStyles styles, const char* typeName) {
    // A well-formed number that does not fit gets the range message.
    if (Number::ParseDouble(s, styles))
        throw std::out_of_range(std::string("Value was either too large or too small for an ") + typeName + ".");
    throw std::invalid_argument(Toolkit::InvalidFormatMessage());
}

constexpr NumberStyles kFloatStyles = NumberStyles::Float | NumberStyles::AllowThousands;

}  // namespace

std::int32_t Toolkit::ConvertInt32(std::string_view s) {
    if (auto v = Number::ParseInt32(s, NumberStyles::Integer)) return *v;
    ThrowNumberError(s, NumberStyles::Integer, "Int32");
}

std::int64_t Toolkit::ConvertInt64(std::string_view s) {
    if (auto v = Number::ParseInt64(s, NumberStyles::Integer)) return *v;
    ThrowNumberError(s, NumberStyles::Integer, "Int64");
}

float Toolkit::ConvertFloat(std::string_view s) {
    if (auto v = Number::ParseFloat(s, kFloatStyles)) return *v;
    throw std::invalid_argument(InvalidFormatMessage());
}

bool Toolkit::ConvertBool(std::string_view s) {
    const std::string_view t = Number::Trim(s);
    // Only the input is lowered, and only its ASCII letters, so word must be passed in lower case.
    // "TRUE" with spaces around it is accepted; "1" is not.
    auto equalsIgnoreCase = [&](std::string_view word) {
        if (t.size() != word.size()) return false;
        for (std::size_t i = 0; i < t.size(); ++i) {
            char c = t[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoreCase("true")) return true;
    if (equalsIgnoreCase("false")) return false;
    throw std::invalid_argument("String '" + std::string(s) + "' was not recognized as a valid Boolean.");
}

engine::Vec2 Toolkit::ConvertVec2(std::string_view s) {
    // Exactly one caret is required: "1.5^2" gives (1.5, 2), while "12" and "1^2^3" throw. Each
    // half then follows the rules of ConvertFloat.
    const auto caret = s.find('^');
    if (caret == std::string_view::npos || s.find('^', caret + 1) != std::string_view::npos)
        throw std::invalid_argument("Unsupported field type: " + TypeName<engine::Vec2>());
    return {ConvertFloat(s.substr(0, caret)), ConvertFloat(s.substr(caret + 1))};
}

}  // namespace Parvell::Util

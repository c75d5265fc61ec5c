#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Parvell::Util {

// What a number text may contain besides digits. Parsing never consults the C locale.
enum class NumberStyles : unsigned {
    None = 0,
    AllowLeadingWhite = 1,
    AllowTrailingWhite = 2,
    AllowLeadingSign = 4,
    AllowTrailingSign = 8,
    AllowParentheses = 16,
    AllowDecimalPoint = 32,
    AllowThousands = 64,
    AllowExponent = 128,
    AllowCurrencySymbol = 256,
    Integer = 1 | 2 | 4,
    Float = 1 | 2 | 4 | 32 | 128,
    Any = 511,
};
constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) {
    return static_cast<NumberStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasStyle(NumberStyles s, NumberStyles f) {
    return (static_cast<unsigned>(s) & static_cast<unsigned>(f)) == static_cast<unsigned>(f);
}

// The separators of a culture. Invariant: "." decimals, "," thousands. The current culture is
// the one texts for the player are formatted in; our three languages all use the invariant
// separators, and tests may set another.
struct NumberFormat {
    char decimalSeparator = '.';
    char groupSeparator = ',';
    std::string_view currencySymbol = "\xC2\xA4";  // the generic currency sign

    static const NumberFormat& Invariant();
    static const NumberFormat& Current();
    static void SetCurrent(const NumberFormat& format);
    static void ResetCurrent();
};

class Number {
public:
    Number() = delete;

    // Parses in the given culture (invariant by default); empty on a malformed text.
    // Overflowing doubles become infinite; overflowing integers fail.
    static std::optional<double> ParseDouble(std::string_view text, NumberStyles styles,
                                             const NumberFormat& format = NumberFormat::Invariant());
    static std::optional<float> ParseFloat(std::string_view text, NumberStyles styles,
                                           const NumberFormat& format = NumberFormat::Invariant());
    static std::optional<std::int64_t> ParseInt64(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                                                  const NumberFormat& format = NumberFormat::Invariant());
    static std::optional<std::int32_t> ParseInt32(std::string_view text, NumberStyles styles = NumberStyles::Integer,
                                                  const NumberFormat& format = NumberFormat::Invariant());
    // Hexadecimal digits only (no prefix), blanks around allowed, at most 32 bits of value.
    static std::optional<std::uint32_t> ParseHexUInt32(std::string_view text);

    // Plain integer text ("-5000").
    static std::string FormatInteger(std::int64_t value);
    // Pattern "0.##" with up to maxDecimals decimals: trailing zeros and a bare separator
    // dropped, the culture's decimal separator, no thousands separators.
    static std::string FormatDecimal(double value, int maxDecimals,
                                     const NumberFormat& format = NumberFormat::Current());
    // At least `digits` digits, a leading "-" for negatives ("{0:D2}").
    static std::string FormatPadded(std::int64_t value, int digits);

    static bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static std::string_view Trim(std::string_view s);

    // Truncation toward zero that saturates instead of being undefined: NaN gives 0.
    static std::int32_t TruncateToInt32(double value);
    static std::int64_t TruncateToInt64(double value);
};

}  // namespace Parvell::Util

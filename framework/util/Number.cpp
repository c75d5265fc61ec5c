/*
 * Converts number texts to values and back by explicit styles and separators. The decimal parsers
 * all go through Scan, which checks the shape and yields bare digits; ParseDouble and ParseInt64
 * build the value from them, and ParseFloat and ParseInt32 narrow those results. ParseHexUInt32
 * stands apart and takes no style or culture. Of the formatters only FormatDecimal depends on a
 * culture, by default the process-wide one that SetCurrent replaces.
 */
#include "framework/util/Number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Parvell::Util {
namespace {

NumberFormat g_current{};

// The digits stay text so that ParseInt64 loses no precision to a double. "-12.50e3" gives
// negative, "12", "50" and 3.
struct Scanned {
    bool negative = false;
    std::string intDigits;
    std::string fracDigits;
    long long exponent = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Splits a number text into sign, digits and exponent by the allowed styles. The accepted
// shapes follow the usual rules: [white][(][currency][sign] digits [.digits][e[sign]digits]
// [currency][sign][)][white].
std::optional<Scanned> Scan(std::string_view s, NumberStyles st, const NumberFormat& f) {
    Scanned out;
    std::size_t i = 0;
    const std::size_t n = s.size();
    // An empty symbol would match at any position and use up the one currency slot, so it never
    // matches.
    auto startsWithCurrency = [&](std::size_t at) {
        return !f.currencySymbol.empty() && s.substr(at, f.currencySymbol.size()) == f.currencySymbol;
    };
    if (HasStyle(st, NumberStyles::AllowLeadingWhite))
        while (i < n && Number::IsWhite(s[i])) ++i;
    // Each flag lets its item appear once, and the loop after the digits reads the same flags:
    // "-5-" fails. Sign and parenthesis exclude each other, so "(-5)" fails as well.
    bool sign = false, paren = false, currency = false;
    while (i < n) {
        const char c = s[i];
        if (!sign && !paren && HasStyle(st, NumberStyles::AllowLeadingSign) && (c == '+' || c == '-')) {
            sign = true;
            out.negative = c == '-';
            ++i;
        } else if (!paren && !sign && HasStyle(st, NumberStyles::AllowParentheses) && c == '(') {
            paren = true;
            out.negative = true;
            ++i;
        } else if (!currency && HasStyle(st, NumberStyles::AllowCurrencySymbol) && startsWithCurrency(i)) {
            currency = true;
            i += f.currencySymbol.size();
        } else if ((sign || paren || currency) && HasStyle(st, NumberStyles::AllowLeadingWhite) &&
                   Number::IsWhite(c)) {
            ++i;
        } else {
            break;
        }
    }
    bool anyDigit = false;
    while (i < n) {
        if (IsDigit(s[i])) {
            out.intDigits += s[i];
            anyDigit = true;
            ++i;
        } else if (anyDigit && HasStyle(st, NumberStyles::AllowThousands) && s[i] == f.groupSeparator) {
            // Group sizes are not checked: with thousands allowed, "1,23" reads as 123.
            ++i;
        } else {
            break;
        }
    }
    if (i < n && HasStyle(st, NumberStyles::AllowDecimalPoint) && s[i] == f.decimalSeparator) {
        ++i;
        while (i < n && IsDigit(s[i])) {
            out.fracDigits += s[i];
            anyDigit = true;
            ++i;
        }
    }
    // One digit on either side of the separator is enough: "5." and ".5" pass, "." does not.
    if (!anyDigit) return std::nullopt;
    if (i < n && HasStyle(st, NumberStyles::AllowExponent) && (s[i] == 'e' || s[i] == 'E')) {
        // The scan looks ahead with j and moves i only once an exponent digit is found. In "5e+"
        // the "e" therefore stays unread and is left to the trailing loop.
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        if (j < n && IsDigit(s[j])) {
            long long e = 0;
            while (j < n && IsDigit(s[j])) {
                // Further digits are still consumed but no longer counted, so e stays below
                // 1000000000 and cannot overflow.
                if (e < 100000000) e = e * 10 + (s[j] - '0');  // far beyond any double's range
                ++j;
            }
            out.exponent = expNegative ? -e : e;
            i = j;
        }
    }
    bool closed = false;
    while (i < n) {
        const char c = s[i];
        if (!sign && !paren && HasStyle(st, NumberStyles::AllowTrailingSign) && (c == '+' || c == '-')) {
            sign = true;
            out.negative = c == '-';
            ++i;
        } else if (paren && !closed && c == ')') {
            closed = true;
            ++i;
        } else if (!currency && HasStyle(st, NumberStyles::AllowCurrencySymbol) && startsWithCurrency(i)) {
            currency = true;
            i += f.currencySymbol.size();
        } else if (HasStyle(st, NumberStyles::AllowTrailingWhite) && Number::IsWhite(c)) {
            ++i;
        } else {
            return std::nullopt;
        }
    }
    if (paren && !closed) return std::nullopt;
    return out;
}

}  // namespace

const NumberFormat& NumberFormat::Invariant() {
    static const NumberFormat invariant{};
    return invariant;
}
const NumberFormat& NumberFormat::Current() { return g_current; }
// The currency symbol is a view, so its text must outlive its use as the current format.
void NumberFormat::SetCurrent(const NumberFormat& format) { g_current = format; }
void NumberFormat::ResetCurrent() { g_current = NumberFormat{}; }

std::optional<double> Number::ParseDouble(std::string_view text, NumberStyles styles, const NumberFormat& format) {
    const auto scanned = Scan(text, styles, format);
    if (!scanned) return std::nullopt;
    // The text is rebuilt in the form from_chars reads, with "." whatever the culture: ".5"
    // becomes "0.5". The sign is left out and applied at the end, which keeps negative zero and
    // negative infinity.
    std::string clean = scanned->intDigits.empty() ? "0" : scanned->intDigits;
    if (!scanned->fracDigits.empty()) {
        clean += '.';
        clean += scanned->fracDigits;
    }
    if (scanned->exponent != 0) {
        clean += 'e';
        clean += std::to_string(scanned->exponent);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(clean.data(), clean.data() + clean.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large becomes infinite, too small becomes zero.
        const auto firstNonZero = scanned->intDigits.find_first_not_of('0');
        // from_chars reports both directions with the same error and leaves value unchanged, so
        // the decimal size decides: "1e400" gives 1 + 400 = 401, infinite; "1e-400" gives 1 - 400
        // = -399, zero.
        const long long magnitude =
            (firstNonZero == std::string::npos ? 0 : static_cast<long long>(scanned->intDigits.size() - firstNonZero)) +
            scanned->exponent;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc{} || end != clean.data() + clean.size()) {
        return std::nullopt;
    }
    return scanned->negative ? -value : value;
}

std::optional<float> Number::ParseFloat(std::string_view text, NumberStyles styles, const NumberFormat& format) {
    const auto d = ParseDouble(text, styles, format);
    if (!d) return std::nullopt;
    return static_cast<float>(*d);  // out-of-range doubles become float infinities
}

std::optional<std::int64_t> Number::ParseInt64(std::string_view text, NumberStyles styles, const NumberFormat& format) {
    const auto scanned = Scan(text, styles, format);
    if (!scanned) return std::nullopt;
    std::string digits = scanned->intDigits + scanned->fracDigits;
    // The number equals digits times ten to the power of scale. "1.50e1" gives "150" and 1 - 2 =
    // -1, so one zero is dropped and 15 remains; "1.5" would have to drop a 5 and fails.
    long long scale = scanned->exponent - static_cast<long long>(scanned->fracDigits.size());
    if (scale < 0) {
        // Digits below the units place must all be zero for an integer.
        const std::size_t drop = static_cast<std::size_t>(-scale);
        if (drop >= digits.size()) {
            if (digits.find_first_not_of('0') != std::string::npos) return std::nullopt;
            digits.assign(1, '0');
        } else {
            if (digits.find_first_not_of('0', digits.size() - drop) != std::string::npos) return std::nullopt;
            digits.resize(digits.size() - drop);
        }
        scale = 0;
    }
    // The negative range reaches one further than the positive one.
    const std::uint64_t limit = scanned->negative ? 9223372036854775808ull : 9223372036854775807ull;
    std::uint64_t value = 0;
    auto push = [&](int d) {
        // Checked before multiplying, so value never passes the limit. For positives, after
        // 922337203685477580 a 7 still fits, while an 8 lowers the bound to 922337203685477579 and
        // fails.
        if (value > (limit - static_cast<std::uint64_t>(d)) / 10) return false;
        value = value * 10 + static_cast<std::uint64_t>(d);
        return true;
    };
    for (char c : digits)
        if (!push(c - '0')) return std::nullopt;
    // Zero stays zero however large its exponent ("0e99999999"); anything else overflows
    // within 19 steps.
    for (long long k = 0; k < scale && value != 0; ++k)
        if (!push(0)) return std::nullopt;
    if (scanned->negative) return static_cast<std::int64_t>(0 - value);  // two's complement, defined for unsigned
    return static_cast<std::int64_t>(value);
}

std::optional<std::int32_t> Number::ParseInt32(std::string_view text, NumberStyles styles, const NumberFormat& format) {
    const auto v = ParseInt64(text, styles, format);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(*v);
}

std::optional<std::uint32_t> Number::ParseHexUInt32(std::string_view text) {
    const std::string_view s = Trim(text);
    if (s.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : s) {
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
        // The check is on the value, not the length, so leading zeros are free: "00000000FF" is
        // 255. Testing after each digit also keeps the 64-bit value from overflowing.
        if (value > 0xFFFFFFFFull) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::string Number::FormatInteger(std::int64_t value) { return std::to_string(value); }

std::string Number::FormatDecimal(double value, int maxDecimals, const NumberFormat& format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "\xE2\x88\x9E" : "-\xE2\x88\x9E";
    // The largest double takes 309 digits, a sign and a point, which leaves room for 89 decimals
    // at any magnitude. If the text does not fit, the result is "0".
    char buf[400];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, maxDecimals);
    std::string text = ec == std::errc{} ? std::string(buf, end) : std::string("0");
    // Zeros are trimmed only when there is a point, so "100" keeps its own. With two decimals, 2.5
    // goes from "2.50" to "2.5" and 3 from "3.00" to "3".
    if (const auto dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        else text[dot] = format.decimalSeparator;
    }
    // Small negatives can round to this: -0.001 with two decimals is "-0.00", trimmed to "-0".
    if (text == "-0") text = "0";
    return text;
}

std::string Number::FormatPadded(std::int64_t value, int digits) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also works for the lowest int64, whose magnitude has no
    // signed form. The sign is not counted as a digit: -5 with two digits gives "-05".
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string body = std::to_string(magnitude);
    if (static_cast<int>(body.size()) < digits) body.insert(0, static_cast<std::size_t>(digits) - body.size(), '0');
    return negative ? "-" + body : body;
}

// The result is a view into the caller's text, which must outlive it.
std::string_view Number::Trim(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
    return s;
}

std::int32_t Number::TruncateToInt32(double value) {
    // Casting NaN or an out-of-range double is undefined, so these cases are settled before the
    // cast.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int64_t Number::TruncateToInt64(double value) {
    if (std::isnan(value)) return 0;
    // The highest int64 has no exact double, so the test uses the next value up, which does. The
    // lowest is exact and may be cast, hence the strict comparison below.
    if (value >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (value < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace Parvell::Util

/*
 * Converts amounts to and from short unit text, and formats times and percentages. Formatting and
 * parsing share the Divisors and Units tables, paired by index, so both must change together.
 * Formatting keeps at most two decimals, so parsing the text back may give a slightly different
 * amount.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "framework/toolkit/Toolkit.h"
#include "framework/toolkit/UnicodeLetter.h"

namespace Parvell::Util {

std::string Toolkit::FormatLongToString(std::int64_t number) {
    // Goes from the largest unit down and takes the first that fits. Index 0 is left out: smaller
    // amounts, negative ones included, are written as plain integers below.
    for (std::size_t i = Divisors.size() - 1; i >= 1; --i) {
        const std::int64_t divisor = Divisors[i];
        if (number < divisor) continue;
        // Integer arithmetic on the exact value: the unit is fixed first, then the two
        // decimals round half away from zero (999,999 -> 1000k, 2,345 -> 2.35k).
        std::int64_t whole = number / divisor;
        const std::int64_t rest = number % divisor;
        // Each divisor from index 1 up must be a multiple of 100, or the hundredths would be wrong
        // or this step zero. For 2,345 the rest 345 and step 10 give 34, and the remainder 5
        // rounds it up to 35.
        const std::int64_t step = divisor / 100;
        std::int64_t hundredths = rest / step;
        if ((rest % step) * 2 >= step) ++hundredths;
        // For 999,999 the hundredths reach 100 and carry into the whole part, giving 1000 with the
        // same unit.
        if (hundredths == 100) {
            ++whole;
            hundredths = 0;
        }
        std::string text = std::to_string(whole);
        if (hundredths != 0) {
            text += NumberFormat::Current().decimalSeparator;
            text += static_cast<char>('0' + hundredths / 10);
            // A trailing zero is dropped but a leading one stays: 2,500 gives 2.5k and 2,050 gives
            // 2.05k.
            if (hundredths % 10 != 0) text += static_cast<char>('0' + hundredths % 10);
        }
        return text + std::string(Units[i]);
    }
    return Number::FormatInteger(number);
}

std::int64_t Toolkit::ParseFormattedString(std::string_view str) {
    if (str.empty()) throw std::invalid_argument("Input string is null or empty.");
    const std::size_t letterAt = FindFirstLetter(str);
    const std::string_view numberPart = TrimWhiteSpace(str.substr(0, letterAt));
    // substr would throw for npos, so text without a letter gets an empty unit. The match below is
    // exact, including case.
    const std::string_view unitPart =
        letterAt == std::string_view::npos ? std::string_view{} : TrimWhiteSpace(str.substr(letterAt));
    const auto number = Number::ParseDouble(numberPart, NumberStyles::Any);
    if (!number)
        throw std::invalid_argument("Invalid numeric part in input string: '" + std::string(numberPart) + "'");
    double value = *number;
    if (!unitPart.empty()) {
        std::size_t found = Units.size();
        for (std::size_t i = 0; i < Units.size(); ++i)
            if (Units[i] == unitPart) found = i;
        if (found == Units.size()) throw std::invalid_argument("Invalid unit in input string.");
        // Rounded, so "2.01k" is 2010 although 2.01 x 1000 is 2009.999... in binary.
        value = std::round(value * static_cast<double>(Divisors[found]));
    } else {
        // Without a unit the fraction is cut, not rounded: "12.9" gives 12.
        value = std::trunc(value);
    }
    // 2^63 is the first double outside the range; NaN fails the test too.
    if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0))
        throw std::invalid_argument("Value out of range in input string.");
    return static_cast<std::int64_t>(value);
}

// Compares amounts, not spelling, so "1000" and "1k" are equal. Text that cannot be parsed throws
// instead of being ordered.
int Toolkit::CompareFormattedStrings(std::string_view str1, std::string_view str2) {
    const std::int64_t a = ParseFormattedString(str1);
    const std::int64_t b = ParseFormattedString(str2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Each part is truncated: 3725.9 gives 01:02:05. Hours are not wrapped at 24.
std::string Toolkit::FormatSecToTime(float sec) {
    const std::int32_t hours = Number::TruncateToInt32(sec / 3600.0f);
    const std::int32_t minutes = Number::TruncateToInt32(std::fmod(sec, 3600.0f) / 60.0f);
    const std::int32_t seconds = Number::TruncateToInt32(std::fmod(sec, 60.0f));
    return Number::FormatPadded(hours, 2) + ":" + Number::FormatPadded(minutes, 2) + ":" +
           Number::FormatPadded(seconds, 2);
}

std::string Toolkit::FormatSecToMilliTime(float sec) {
    const std::int32_t minutes = Number::TruncateToInt32(sec / 60.0f);
    const std::int32_t seconds = Number::TruncateToInt32(std::fmod(sec, 60.0f));
    // The fraction is cut to milliseconds and then to hundredths: 75.5 gives 500, then 50, so
    // 01:15.50. Minutes run on past 59.
    const double fraction = static_cast<double>(sec) - std::floor(static_cast<double>(sec));
    const std::int32_t millis = Number::TruncateToInt32(fraction * 1000.0);
    return Number::FormatPadded(minutes, 2) + ":" + Number::FormatPadded(seconds, 2) + "." +
           Number::FormatPadded(millis / 10, 2);
}

// Takes a ratio, so 0.5 is 50 percent. A tie goes to the even digit: 0.03125 becomes 312.5, rounds
// to 312 and shows as 3.12, not 3.13.
std::string Toolkit::PercentageText(double value) {
    // nearbyint rounds ties to even in the default rounding mode.
    const double rounded = std::nearbyint(value * 100.0 * 100.0) / 100.0;
    return Number::FormatDecimal(rounded, 2) + "%";
}

}  // namespace Parvell::Util

/*
 * Pins down the text forms of numbers, times and percentages, and the way back from text to
 * number. Formatting shortens a count to at most two decimals and a unit, while parsing splits the
 * text at its first letter and scales the number by the unit. Both are checked with tables of
 * cases, then against each other. Smaller tests cover the progression sum, the bit test and the
 * key counter. The current number format is shared state, so a test that changes it must restore
 * it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "framework/toolkit/Toolkit.h"

using Parvell::Util::NumberFormat;
using Parvell::Util::Toolkit;

namespace {

struct FormatCase {
    std::int64_t number;
    const char* text;
};

TEST(Toolkit, FormatLongToStringTable) {
    // 1005 / 1000 is exactly 1.005 and must round up to 1.01; a binary double lies slightly below
    // 1.005 and would give 1. 999'995 rounds to 1000.00 after "k" was chosen, hence "1000k" and
    // not "1M". Negative numbers are printed in full, which also avoids negating the smallest
    // value, whose positive counterpart does not fit in 64 bits.
    const FormatCase cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1k"},
        {1005, "1.01k"},  // half away from zero on the exact value
        {1500, "1.5k"},
        {2345, "2.35k"},
        {2344, "2.34k"},
        {10'010, "10.01k"},
        {999'994, "999.99k"},
        {999'995, "1000k"},
        {999'999, "1000k"},  // the unit is chosen before rounding
        {1'000'000, "1M"},
        {1'234'567, "1.23M"},
        {999'999'999, "1000M"},
        {1'000'000'000'000'000'000, "1Qi"},
        {std::numeric_limits<std::int64_t>::max(), "9.22Qi"},
        {-5000, "-5000"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Toolkit::FormatLongToString(c.number), c.text);
    }
}

TEST(Toolkit, FormatLongToStringUsesTheCurrentCulture) {
    NumberFormat::SetCurrent(NumberFormat{',', '.'});
    EXPECT_EQ(Toolkit::FormatLongToString(1500), "1,5k");
    EXPECT_EQ(Toolkit::FormatLongToString(1000), "1k");
    // Later tests in the same process would print a comma as the decimal sign without this reset.
    NumberFormat::ResetCurrent();
    EXPECT_EQ(Toolkit::FormatLongToString(1500), "1.5k");
}

struct ParseCase {
    const char* text;
    std::int64_t value;
};

TEST(Toolkit, ParseFormattedStringTable) {
    // Fractions left after scaling are cut off, so " 10.9 " gives 10 and "0.5" gives 0. "2.01k"
    // must still give 2010, although 2.01 * 1000 in doubles falls just below it and would be cut
    // to 2009. Parentheses mean a negative number, so "(3)k" is -3000.
    const ParseCase cases[] = {
        {"1.5k", 1500},          {"2 M", 2'000'000},  {"10", 10},        {" 10.9 ", 10},
        {"2.01k", 2010},         {"-1.5k", -1500},    {"1,234", 1234},   {"1Qi", 1'000'000'000'000'000'000},
        {"1000k", 1'000'000},    {"0.5", 0},      {"(3)k", -3000},
        // White space beyond ASCII around either part: no-break, ideographic, em and line separators.
        {"2\u00A0M", 2'000'000}, {"\u30001.5k\u3000", 1500}, {"3\u2003k", 3000}, {"\u20287\u2029", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Toolkit::ParseFormattedString(c.text), c.value);
    }
}

struct ParseErrorCase {
    const char* text;
    const char* message;
};

TEST(Toolkit, ParseFormattedStringErrors) {
    // Units are case-sensitive, so "1.5K" fails where "1.5k" parses. For "k" the split leaves
    // nothing before the unit, and the message quotes that empty part.
    const ParseErrorCase cases[] = {
        {"", "Input string is null or empty."},
        {"1.5K", "Invalid unit in input string."},
        {"1.5kk", "Invalid unit in input string."},
        {"k", "Invalid numeric part in input string: ''"},
        {"1..5k", "Invalid numeric part in input string: '1..5'"},
        {"10Qi", "Value out of range in input string."},  // 10^19 does not fit in 64 bits
        {"1e3", "Invalid unit in input string."},  // the "e" is a letter, so it starts the unit
        // Letters of any script start the unit: Georgian, Devanagari, Ethiopic, Cherokee, Mongolian.
        {"5\u10D0\u10D7", "Invalid unit in input string."},
        {"5 \u0939\u091C\u093C\u093E\u0930", "Invalid unit in input string."},
        {"5\u1200", "Invalid unit in input string."},
        {"5\u13A0", "Invalid unit in input string."},
        {"5\u1820", "Invalid unit in input string."},
        // A digit of another script is no letter: the number part keeps it and does not parse.
        {"\u0967k", "Invalid numeric part in input string: '\u0967'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Toolkit::ParseFormattedString(c.text);
            // Reached only when no exception was thrown, so a text that is wrongly accepted fails
            // the test.
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// Holds for counts that need no more than two decimals in their unit. A count such as 1'234'567
// becomes "1.23M" and would come back as 1'230'000.
TEST(Toolkit, ParseRoundTripsFormattedCounts) {
    for (std::int64_t n : {0LL, 999LL, 1000LL, 1500LL, 120'000LL, 3'000'000LL})
        EXPECT_EQ(Toolkit::ParseFormattedString(Toolkit::FormatLongToString(n)), n) << n;
}

// The parsed values are compared, not the texts: "1000k" and "1M" are both 1'000'000 and so equal.
// A bad unit on either side throws instead of being ranked.
TEST(Toolkit, CompareFormattedStrings) {
    EXPECT_LT(Toolkit::CompareFormattedStrings("999k", "1M"), 0);
    EXPECT_EQ(Toolkit::CompareFormattedStrings("1000k", "1M"), 0);
    EXPECT_GT(Toolkit::CompareFormattedStrings("2B", "1999M"), 0);
    EXPECT_THROW(Toolkit::CompareFormattedStrings("1x", "1"), std::invalid_argument);
}

// 3725 s is 1 h, 2 min and 5 s. Hours grow past two digits, and the form with hundredths has no
// hours, so 3600 s becomes 60 minutes. Hundredths are cut, not rounded: 0.129 s gives 12.
TEST(Toolkit, TimeTexts) {
    EXPECT_EQ(Toolkit::FormatSecToTime(3725), "01:02:05");
    EXPECT_EQ(Toolkit::FormatSecToTime(0), "00:00:00");
    EXPECT_EQ(Toolkit::FormatSecToTime(360000), "100:00:00");
    EXPECT_EQ(Toolkit::FormatSecToMilliTime(75.5f), "01:15.50");
    EXPECT_EQ(Toolkit::FormatSecToMilliTime(3600), "60:00.00");
    EXPECT_EQ(Toolkit::FormatSecToMilliTime(0.129f), "00:00.12");
    // Meaningless but defined for input that is no time at all.
    EXPECT_NO_THROW(Toolkit::FormatSecToTime(std::numeric_limits<float>::infinity()));
    EXPECT_NO_THROW(Toolkit::FormatSecToMilliTime(std::numeric_limits<float>::quiet_NaN()));
}

// The ratio is multiplied by 100 and shown with at most two decimals, without trailing zeros.
TEST(Toolkit, PercentageStrings) {
    EXPECT_EQ(Toolkit::ToPercentageString(0.125), "12.5%");
    EXPECT_EQ(Toolkit::ToPercentageString(1), "100%");
    EXPECT_EQ(Toolkit::ToPercentageString(0.0), "0%");
    EXPECT_EQ(Toolkit::ToPercentageString(0.33333f), "33.33%");
}

// The arguments are first term, difference and number of terms: 2, 3, 3 sums 2 + 5 + 8 = 15.
// HasBit asks for every bit of the second value, so 1 does not have 3 (1 & 3 is 1), and a value of
// zero is always contained.
TEST(Toolkit, ArithmeticProgressionAndHasBit) {
    EXPECT_DOUBLE_EQ(Toolkit::ArithmeticProgression(1, 1, 10), 55.0);
    EXPECT_DOUBLE_EQ(Toolkit::ArithmeticProgression(1, 1, 0), 0.0);
    EXPECT_DOUBLE_EQ(Toolkit::ArithmeticProgression(2, 3, 3), 15.0);
    enum class F { None = 0, A = 1, B = 2 };
    EXPECT_TRUE(Toolkit::HasBit(F::A, F::None));
    EXPECT_TRUE(Toolkit::HasBit(static_cast<F>(3), F::B));
    EXPECT_FALSE(Toolkit::HasBit(F::A, static_cast<F>(3)));
}

TEST(Toolkit, CreateKeyCountsUp) {
    // The counter is shared across the process and other tests may have used it, so the test
    // compares with the first key rather than with a fixed number.
    const int first = Toolkit::CreateKey();
    EXPECT_EQ(Toolkit::CreateKey(), first + 1);
    EXPECT_EQ(Toolkit::CreateKey(), first + 2);
}

}  // namespace

/*
 * Checks the number parsing and formatting helpers through tables and single asserts with exact
 * expected values. Parsing answers an optional, so refused text shows up as nullopt and needs no
 * exception handling. The tests share no state and can run in any order.
 */
#include "framework/util/Number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using namespace Parvell::Util;

namespace {

// One row of the table: an expected value of nullopt means the text must be refused under the
// given styles.
struct DoubleCase {
    const char* text;
    NumberStyles styles;
    std::optional<double> expected;
};

TEST(Number, ParseDoubleTable) {
    // The same text can pass or fail by style: "1,000.5" gives 1000.5 with AllowThousands and
    // nullopt without it. Parentheses and a trailing minus both negate, but an unclosed "(12" is
    // refused.
    const DoubleCase cases[] = {
        {" 1.5 ", NumberStyles::Float, 1.5},
        {"-2e3", NumberStyles::Float, -2000.0},
        {"1,000.5", NumberStyles::Float | NumberStyles::AllowThousands, 1000.5},
        {"1,000.5", NumberStyles::Float, std::nullopt},
        {"(12)", NumberStyles::Any, -12.0},
        {"12-", NumberStyles::Any, -12.0},
        {"\xC2\xA4" "5", NumberStyles::Any, 5.0},
        {".5", NumberStyles::Float, 0.5},
        {"5.", NumberStyles::Float, 5.0},
        {"", NumberStyles::Any, std::nullopt},
        {"-", NumberStyles::Any, std::nullopt},
        {"1.2.3", NumberStyles::Any, std::nullopt},
        {"(12", NumberStyles::Any, std::nullopt},
        {"12 x", NumberStyles::Any, std::nullopt},
        {",5", NumberStyles::Any, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Number::ParseDouble(c.text, c.styles), c.expected);
    }
    // A value too large for a double parses to infinity, it is not refused, so the optional can be
    // dereferenced here.
    EXPECT_TRUE(std::isinf(*Number::ParseDouble("1e400", NumberStyles::Float)));
}

TEST(Number, IntegersRangeChecked) {
    EXPECT_EQ(Number::ParseInt32(" -7 "), -7);
    EXPECT_EQ(Number::ParseInt32("2147483647"), 2147483647);
    EXPECT_EQ(Number::ParseInt32("2147483648"), std::nullopt);
    // The lowest 64-bit value has a magnitude one above the highest, so it must parse although the
    // same digits without the sign overflow on the next line.
    EXPECT_EQ(Number::ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(Number::ParseInt64("9223372036854775808"), std::nullopt);
    EXPECT_EQ(Number::ParseInt32("1.0"), std::nullopt);  // no decimal point in the integer style
    EXPECT_EQ(Number::ParseInt32("+3"), 3);
}

TEST(Number, HexAndFormatting) {
    EXPECT_EQ(Number::ParseHexUInt32(" FF000080 "), 0xFF000080u);
    EXPECT_EQ(Number::ParseHexUInt32("#FF000080"), std::nullopt);
    // Nine hex digits need 33 bits, which is refused and not cut down to the low 32.
    EXPECT_EQ(Number::ParseHexUInt32("1FFFFFFFF"), std::nullopt);
    EXPECT_EQ(Number::FormatDecimal(1.5, 2), "1.5");
    EXPECT_EQ(Number::FormatDecimal(2.0, 2), "2");
    // Rounding to two places leaves zero, and the minus sign must go with it: "0", not "-0".
    EXPECT_EQ(Number::FormatDecimal(-0.001, 2), "0");
    EXPECT_EQ(Number::FormatDecimal(1.5, 2, NumberFormat{',', '.'}), "1,5");
    EXPECT_EQ(Number::FormatPadded(5, 2), "05");
    // The width counts digits only, so the sign comes on top of the two.
    EXPECT_EQ(Number::FormatPadded(-5, 2), "-05");
    EXPECT_EQ(Number::FormatPadded(123, 2), "123");
}

TEST(Number, TruncationSaturatesInsteadOfUndefinedBehaviour) {
    EXPECT_EQ(Number::TruncateToInt32(std::nan("")), 0);
    EXPECT_EQ(Number::TruncateToInt32(1e20), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(Number::TruncateToInt32(-1e20), std::numeric_limits<std::int32_t>::min());
    // The fraction is dropped towards zero; rounding down would give -3.
    EXPECT_EQ(Number::TruncateToInt32(-2.9), -2);
    EXPECT_EQ(Number::TruncateToInt64(std::numeric_limits<double>::infinity()),
              std::numeric_limits<std::int64_t>::max());
}

}  // namespace

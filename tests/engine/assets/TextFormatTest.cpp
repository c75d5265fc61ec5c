/*
 * Checks pattern formatting with positional arguments, numeric format codes and culture
 * separators. A table of patterns runs through one loop that compares both the text and whether a
 * problem was reported. Very long numbers and a culture with swapped separators have their own
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/assets/TextFormat.h"

namespace engine {
namespace {

struct FormatCase {
    const char* pattern;
    std::vector<LocArg> args;
    const char* expected;
    bool problem;
};

// D3 pads the digits to three and leaves the sign outside, so -7 becomes -007, while 1234 is not
// cut. The largest 64-bit integer must come out digit for digit, which a detour through double
// would round.
TEST(TextFormat, FillsPlaceholdersByPosition) {
    const Culture en;
    const std::vector<FormatCase> cases = {
        {"Draw {0}", {10}, "Draw 10", false},
        {"{1} before {0}", {"a", "b"}, "b before a", false},
        {"{0}{0}", {7}, "77", false},
        {"No. {0:D3}", {7}, "No. 007", false},
        {"No. {0:D3}", {1234}, "No. 1234", false},
        {"{0:D3}", {-7}, "-007", false},
        {"{0:N0}", {1234567}, "1,234,567", false},
        {"{0:N2}", {1000.5}, "1,000.50", false},
        {"{0:F1}", {0.25}, "0.2", false},  // round half to even as printf does
        {"stun {0}s", {0.5}, "stun 0.5s", false},
        {"{0}", {7.0}, "7", false},
        {"{0}", {1000.5f}, "1000.5", false},
        {"{{literal}} {0}", {1}, "{literal} 1", false},
        {"{6}", {0, 1, 2, 3, 4, 5, 6}, "6", false},
        {"{0}-{1}", {std::int64_t{9223372036854775807LL}, "x"}, "9223372036854775807-x", false},
        // A bad placeholder stays as written and is reported.
        {"{2} left", {1}, "{2} left", true},
        {"{x}", {1}, "{x}", true},
        {"{0:D3}", {"text"}, "{0:D3}", true},
        {"open {0", {1}, "open {0", true},
    };
    for (const auto& c : cases) {
        // Fresh for each pattern, so that a report from one case cannot count for the next.
        std::string problem;
        EXPECT_EQ(FormatText(c.pattern, c.args, en, &problem), c.expected) << c.pattern;
        EXPECT_EQ(!problem.empty(), c.problem) << c.pattern;
    }
}

TEST(TextFormat, LargeNumbersWithManyDecimalsAreWrittenWhole) {
    const std::string fixed = FormatText("{0:F999}", {1e300}, Culture{});
    // 1e300 has 301 integer digits, then come the point and 999 decimals: 1301 characters in all.
    // A double this large is a whole number, so the decimals are zeros.
    EXPECT_EQ(fixed.size(), 301u + 1 + 999);
    EXPECT_EQ(fixed.substr(0, 4), "1000");
    EXPECT_EQ(fixed.substr(fixed.size() - 3), "000");
    // 101 groups of three digits, 100 separators.
    EXPECT_EQ(FormatText("{0:N999}", {-1e300}, Culture{}).size(), 1u + 301 + 100 + 1 + 999);
}

TEST(TextFormat, UsesTheCultureSeparators) {
    // The grouping separator comes first and the decimal one second, so 12345.5 is written
    // 12.345,5.
    const Culture comma{"xx", '.', ','};
    EXPECT_EQ(FormatText("{0:N1}", {12345.5}, comma), "12.345,5");
    EXPECT_EQ(FormatNumber(0.5, comma), "0,5");
}

}  // namespace
}  // namespace engine

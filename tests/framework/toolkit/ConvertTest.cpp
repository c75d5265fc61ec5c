/*
 * Checks the conversion of cell texts into typed values and the colour helpers. ConvertValue picks
 * its parsing by the requested type and wraps a failure into a runtime error that repeats the
 * offending text. ErrorOf turns such an error back into a string, so failures can be compared like
 * ordinary results. The colour part covers both the text and the number form, including the
 * fallback for text that cannot be read.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "framework/data/Grade.h"
#include "framework/toolkit/Toolkit.h"
#include "support/LogCheck.h"

using Parvell::Core::Grade;
using Parvell::Util::Toolkit;

namespace {

// Has no conversion of its own, so asking for it reaches the type mismatch error.
struct Unsupported {};

// Runs the callable and returns the message of a runtime error. Other exception types pass through
// and fail the test, and a call that succeeds yields "no error", which matches none of the
// expected messages.
std::string ErrorOf(auto convert) {
    try {
        convert();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no error";
}

// Numbers and booleans ignore surrounding white space, while a string is returned untouched.
// Booleans also ignore case. An enum is accepted by name or by number, so "Epic" and "3" give the
// same grade, but the lowercase "epic" is refused in the error table below.
TEST(ToolkitConvert, TypedValues) {
    EXPECT_EQ(Toolkit::ConvertValue<std::int32_t>(" -12 "), -12);
    EXPECT_EQ(Toolkit::ConvertValue<std::int64_t>("9000000000"), 9'000'000'000LL);
    EXPECT_FLOAT_EQ(Toolkit::ConvertValue<float>("1,000.5"), 1000.5f);
    EXPECT_FLOAT_EQ(Toolkit::ConvertValue<float>("-2.5e1"), -25.0f);
    EXPECT_EQ(Toolkit::ConvertValue<std::string>(" as is "), " as is ");
    EXPECT_TRUE(Toolkit::ConvertValue<bool>(" tRuE "));
    EXPECT_FALSE(Toolkit::ConvertValue<bool>("False"));
    EXPECT_EQ(Toolkit::ConvertValue<Grade>("Epic"), Grade::Epic);
    EXPECT_EQ(Toolkit::ConvertValue<Grade>("3"), Grade::Epic);
}

struct ErrorCase {
    std::string message;
    std::string expected;
};

TEST(ToolkitConvert, ErrorsAreWrappedWithTheValue) {
    // 3000000000 is a well-formed number but lies above 2147483647, so it gets the range message
    // rather than the format message that "1.5" gets.
    const ErrorCase cases[] = {
        {ErrorOf([] { Toolkit::ConvertValue<std::int32_t>("1.5"); }),
         "Failed to parse value '1.5: Input string was not in a correct format."},
        {ErrorOf([] { Toolkit::ConvertValue<std::int32_t>("3000000000"); }),
         "Failed to parse value '3000000000: Value was either too large or too small for an Int32."},
        {ErrorOf([] { Toolkit::ConvertValue<bool>("1"); }),
         "Failed to parse value '1: String '1' was not recognized as a valid Boolean."},
        {ErrorOf([] { Toolkit::ConvertValue<Grade>("epic"); }),
         "Failed to parse value 'epic: Requested value 'epic' was not found."},
        {ErrorOf([] { Toolkit::ConvertValue<float>(""); }),
         "Failed to parse value ': Input string was not in a correct format."},
        {ErrorOf([] { Toolkit::ConvertValue<Unsupported>("x"); }),
         "Failed to parse value 'x: Data type mismatch : type [ Unsupported ] / value [ x ]"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message, c.expected);
}

}  // namespace

namespace {

TEST(ToolkitConvert, Vec2FromTwoParts) {
    EXPECT_EQ(Toolkit::ConvertValue<engine::Vec2>("1^2"), (engine::Vec2{1, 2}));
    // A third part makes the text unusable for a two-part vector. The test fixes the start of the
    // message and one later phrase, and leaves the text between them open.
    const std::string message = ErrorOf([] { Toolkit::ConvertValue<engine::Vec2>("1^2^3"); });
    EXPECT_EQ(message.rfind("Failed to parse value '1^2^3: ", 0), 0u);
    EXPECT_NE(message.find("Unsupported field type: "), std::string::npos);
}

// The digits are read in the order red, green, blue, alpha. In FF000080 the last pair is 0x80 =
// 128, giving an alpha of 128/255, about 0.5. The number 0xFF000080 must give the same colour as
// the text.
TEST(ToolkitStyle, ColoursFromRgbaValuesAndTexts) {
    const engine::Color red = Toolkit::RGBAToColor(std::string_view("FF000080"));
    EXPECT_FLOAT_EQ(red.r, 1.0f);
    EXPECT_FLOAT_EQ(red.g, 0.0f);
    EXPECT_FLOAT_EQ(red.a, 128.0f / 255.0f);
    EXPECT_EQ(Toolkit::RGBAToColor(0xFF000080u), red);
    engine::Log::Capture cap;
    // The expectation is declared before the call so that it is in place when the warning is
    // logged. A leading "#" is not accepted: the result is opaque white with one warning, not an
    // exception.
    testsupport::ExpectLog expectRefused(engine::LogLevel::Warning, "#FF000080 is not convert", 1);
    EXPECT_EQ(Toolkit::RGBAToColor(std::string_view("#FF000080")), (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(cap.Contains("#FF000080 is not convert "));
    EXPECT_EQ(Toolkit::Alpha(), (engine::Color{1, 1, 1, 0}));
    EXPECT_EQ(Toolkit::Gray(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

}  // namespace

/*
 * Feeds RecordReader photo records in which one member has an extreme or malformed value, and
 * checks that it either returns the record or names the offending field. PhotoWith makes the JSON
 * text, and the table pairs a replacement with the expected start of the error.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "game/data/RecordReader.h"
#include "support/LogCheck.h"

namespace {

using Parvell::Manager::RecordReader;

// A photo record with one member's value replaced by `value` (as JSON text).
std::string PhotoWith(const std::string& member, const std::string& value) {
    std::string json = R"({"ID":7,"AlbumID":1001,"No":1,"Grade":"Rare","Title":1,"Desc":2,"ImagePath":"Photo/7","CollectionMethod":3})";
    // The added 3 skips two quotes and the colon: for ID the match is at 1 and the value at 6. The
    // member must exist, and its old value must hold no comma or brace.
    const std::size_t at = json.find("\"" + member + "\":") + member.size() + 3;
    const std::size_t end = json.find_first_of(",}", at);
    return json.replace(at, end - at, value);
}

TEST(RecordReader, NumbersOutsideThirtyTwoBitsAndDeepValuesAreRefusedByField) {
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    struct Case {
        const char* member;
        std::string value;
        const char* error;  // empty: the record reads
    };
    // Cutting 4294967298 to 32 bits would leave 2, a valid grade, so the check has to come before
    // narrowing.
    const Case cases[] = {
        {"ID", "7", ""},
        {"ID", "2147483647", ""},
        {"ID", "-2147483648", ""},
        {"ID", "2147483648", "field ID is out of range"},
        {"ID", "18446744073709551615", "field ID is out of range"},  // not -1
        {"No", "-9223372036854775808", "field No is out of range"},
        {"Grade", "3", ""},
        {"Grade", "\"Epic\"", ""},
        {"Grade", "4294967298", "field Grade names no member"},      // not 2
        {"Grade", "18446744073709551615", "field Grade names no member"},
        {"Grade", deep, "field Grade names no member"},
        {"CollectionMethod", "-4294967295", "field CollectionMethod names no member"},  // not 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value.substr(0, 24));
        engine::Log::Capture quiet;
        testsupport::ExpectLog expectCut(engine::LogLevel::Warning, "data record: parts nested deeper than 100 levels are left out", c.value == deep ? 1u : 0u);
        std::string error;
        const auto photo = RecordReader::ReadPhoto(PhotoWith(c.member, c.value), error);
        EXPECT_EQ(photo.has_value(), std::string(c.error).empty());
        // An empty expected error compares nothing, so those rows rest on has_value.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    }
}

}  // namespace

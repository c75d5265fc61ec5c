// JSON from outside the program is read by one builder for every reader: the same value
// nlohmann's own parser gives for any text within the depth limit, with deeper arrays and
// objects left out, for plain and order-keeping JSON alike.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonInput.h"
#include "engine/core/OrderedJson.h"
#include "support/LogCheck.h"

namespace {

using engine::OrderedJson;
using Json = nlohmann::json;

std::string Nested(int levels, const std::string& inside = "1") {
    return std::string(static_cast<std::size_t>(levels), '[') + inside + std::string(static_cast<std::size_t>(levels), ']');
}

struct Text {
    const char* name;
    std::string text;
};

class JsonInputTest : public ::testing::TestWithParam<Text> {};

TEST_P(JsonInputTest, ReadsWhatTheLibraryReads) {
    const std::string& text = GetParam().text;
    const Json plain = Json::parse(text, nullptr, false);
    const OrderedJson ordered = OrderedJson::parse(text, nullptr, false);
    const Json readPlain = engine::ParseJsonInput<Json>(text, "test");
    const OrderedJson read = engine::ParseJsonInput<OrderedJson>(text, "test");
    ASSERT_EQ(readPlain.is_discarded(), plain.is_discarded());
    ASSERT_EQ(read.is_discarded(), ordered.is_discarded());
    if (plain.is_discarded()) return;   // a discarded value equals nothing, itself included
    EXPECT_EQ(readPlain, plain);
    EXPECT_EQ(read, ordered);
    EXPECT_EQ(read.dump(), ordered.dump()) << "the members keep their order";
}

std::string ManyRecords(int n) {
    std::string out = "[";
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + std::string(R"({"ID":)") + std::to_string(i) + R"(,"Value":"v"})";
    return out + "]";
}

std::string ManyKeys(int n) {
    std::string out = "{";
    for (int i = n; i > 0; --i) out += (i != n ? "," : "") + std::string("\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return out + "}";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonInputTest,
    ::testing::Values(Text{"Scalars", R"([null, true, false, -3, 18446744073709551615, 2.5, "t\u00e9xt"])"},
                      Text{"NestedObjects", R"({"z": {"b": [1, {"c": []}], "a": {}}, "y": [[], [[2]]]})"},
                      Text{"DuplicateKeysKeepTheFirstPlaceAndTheLastValue", R"({"b": 1, "a": 2, "b": 3})"},
                      Text{"ManyRecords", ManyRecords(500)}, Text{"ManyKeysInReverseOrder", ManyKeys(500)},
                      Text{"AtTheDepthLimit", Nested(engine::kMaxJsonDepth)},
                      Text{"NotJson", "{ this is not json"}, Text{"TrailingText", "{} x"}, Text{"Empty", ""},
                      Text{"CutShort", R"([{"a": [1, 2)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonInputDepthTest, DeeperArraysAndObjectsAreLeftOutWithOneWarning) {
    struct Case {
        const char* name;
        std::string text;
        std::string kept;  // the value read, as compact JSON in the order of the text
    };
    // Inside an outer array or object, the 99 arrays below it are kept; what opens under
    // those (the 100th level) goes.
    const int kept = engine::kMaxJsonDepth - 1;
    const Case cases[] = {
        {"a member", R"({"a": 1, "deep": )" + Nested(kept + 2) + R"(, "b": 2})",
         R"({"a":1,"deep":)" + Nested(kept, "") + R"(,"b":2})"},
        {"an item", "[1, " + Nested(kept + 2) + ", 2]", "[1," + Nested(kept, "") + ",2]"},
        {"an object in a member", R"({"a": )" + Nested(kept, R"({"x": {"y": 1}})") + "}",
         R"({"a":)" + Nested(kept, "") + "}"},
        {"far deeper", Nested(100'000), Nested(engine::kMaxJsonDepth, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ExpectLog cut(engine::LogLevel::Warning, "origin: parts nested deeper than 100 levels are left out", 1);
        EXPECT_EQ(engine::ParseJsonInput<Json>(c.text, "origin"), Json::parse(c.kept));
        testsupport::ExpectLog cutOrdered(engine::LogLevel::Warning, "origin: parts nested deeper", 1);
        EXPECT_EQ(engine::ParseJsonInput<OrderedJson>(c.text, "origin").dump(), c.kept);
    }
}

}  // namespace

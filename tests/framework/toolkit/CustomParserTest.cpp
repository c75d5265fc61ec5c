/*
 * Checks how a data parser derives column names from field types and splits list cells. A column
 * key is a type prefix, an underscore and the field's name, so a change to the prefixes would stop
 * existing tables from matching their fields.
 */
#include "framework/data/CustomParserBase.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/data/Grade.h"

using namespace Parvell::Core::Data;
using Parvell::Core::Grade;

namespace {

// The using lines make the base class's helpers callable from the tests. Parse stays empty because
// the helpers are called directly.
class Parser : public CustomParserBase {
public:
    void Parse(const Parvell::Util::OrderedMap<std::string, std::string>&, CustomParserBase&) override {}
    using CustomParserBase::ConvertParsingValue;
    using CustomParserBase::ConvertValue;
    using CustomParserBase::GetCSVKeyForField;
    using CustomParserBase::IsCustomTarget;
};

// A map joins the prefixes of its key and value types, so Grade to float gives "ef". A list uses
// its element's prefix, so a list of ints looks like a single int. A type without a prefix keeps
// the bare underscore, as in "_Pos".
TEST(CustomParser, ColumnKeys) {
    Parser p;
    EXPECT_EQ(p.GetCSVKeyForField(FieldDescriptor::Of<std::int32_t>("Level")), "n_Level");
    EXPECT_EQ(p.GetCSVKeyForField(FieldDescriptor::Of<std::map<Grade, float>>("Rates")), "ef_Rates");
    EXPECT_EQ(p.GetCSVKeyForField(FieldDescriptor::Of<std::map<std::string, std::int32_t>>("Table")), "sn_Table");
    EXPECT_EQ(p.GetCSVKeyForField(FieldDescriptor::Of<std::vector<std::int32_t>>("Ids")), "n_Ids");
    EXPECT_EQ(p.GetCSVKeyForField(FieldDescriptor::Of<engine::Vec2>("Pos")), "_Pos");
    EXPECT_EQ(p.IsCustomTarget("x"), (std::pair<bool, std::string>{false, ""}));
}

// "^" separates the elements, and an empty piece between two of them is kept. That is valid for
// strings but makes an int list throw. A grade name with the wrong case throws a different
// exception type than a bad number does.
TEST(CustomParser, ListCells) {
    Parser p;
    EXPECT_EQ(p.ConvertParsingValue<std::int32_t>("1^2^3"), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(p.ConvertParsingValue<Grade>("Rare^Epic"), (std::vector<Grade>{Grade::Rare, Grade::Epic}));
    EXPECT_EQ(p.ConvertParsingValue<std::string>("a^^b"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_THROW(p.ConvertParsingValue<std::int32_t>("1^^3"), std::runtime_error);
    EXPECT_THROW(p.ConvertParsingValue<Grade>("rare"), std::invalid_argument);
    // When the type is given at run time, an enum comes back as its 64-bit number rather than as a
    // Grade.
    EXPECT_EQ(std::get<std::int64_t>(p.ConvertValue("Epic", FieldType::Of<Grade>())), 3);
}

}  // namespace

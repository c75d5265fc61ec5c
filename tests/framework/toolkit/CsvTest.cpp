/*
 * Checks the CSV parser on texts held in memory. The first line gives the column keys, the second
 * is skipped as a comment, and rows are indexed from 0 starting at the third. A key's prefix
 * decides the type of its cells, and a cell that is missing or cannot be read takes that type's
 * default. Bad cells are thus tolerated, while a bad key stops the whole parse with an exception.
 */
#include "framework/toolkit/Csv.h"

#include <gtest/gtest.h>

#include <string>

using namespace Parvell::Util;

namespace {

// Marks the test as failed when there is no table, but still returns an empty one so that the
// caller never dereferences an empty optional.
CsvTable Load(const std::string& text) {
    auto table = CsvReader::Parse(text);
    EXPECT_TRUE(table.has_value());
    return table ? *table : CsvTable{};
}

// Each line ending must give the same three rows. "\r\n" has to count as one break: taken as two,
// it would add empty rows. The last row has no line end and must still be kept.
TEST(Csv, LineEndingsAndRowIndices) {
    for (const char* eol : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(eol == std::string("\n") ? "LF" : eol == std::string("\r") ? "CR" : "CRLF");
        const std::string e = eol;
        const CsvTable t = Load("n_a,s_b" + e + "comment" + e + "1,x" + e + "2,y" + e + "3,z");  // no end on the last
        ASSERT_EQ(t.size(), 3u);
        EXPECT_EQ(std::get<std::int32_t>(t.at(0).At("n_a")), 1);
        EXPECT_EQ(std::get<std::string>(t.at(2).At("s_b")), "z");
    }
}

TEST(Csv, HeaderOnlyGivesAnEmptyTableEmptyTextGivesNone) {
    EXPECT_TRUE(Load("n_a,s_b\n").empty());
    EXPECT_FALSE(CsvReader::Parse("").has_value());
}

// The prefixes n, l, f, b and s give 32-bit, 64-bit, float, bool and string cells. The long column
// shows the difference: 9000000000 does not fit in 32 bits, and "1.5" is no whole number, so it
// becomes 0.
TEST(Csv, CellsTypedByPrefixWithDefaults) {
    const CsvTable t = Load("n_a,l_c,f_d,b_e,s_b\n--\n7,9000000000, 1.5 ,1,x\n,,,true,\nabc,1.5,x,0,y\n");
    ASSERT_EQ(t.size(), 3u);
    const CsvRow& full = t.at(0);
    EXPECT_EQ(std::get<std::int32_t>(full.At("n_a")), 7);
    EXPECT_EQ(std::get<std::int64_t>(full.At("l_c")), 9'000'000'000LL);
    EXPECT_FLOAT_EQ(std::get<float>(full.At("f_d")), 1.5f);
    EXPECT_TRUE(std::get<bool>(full.At("b_e")));
    const CsvRow& empty = t.at(1);
    EXPECT_EQ(empty.At("n_a"), CsvValue(std::int32_t{0}));
    EXPECT_EQ(empty.At("l_c"), CsvValue(std::int64_t{0}));
    EXPECT_EQ(empty.At("f_d"), CsvValue(0.0f));
    EXPECT_EQ(empty.At("b_e"), CsvValue(false));  // only "1" is true
    EXPECT_EQ(empty.At("s_b"), CsvValue(std::string()));
    const CsvRow& bad = t.at(2);  // unparsable cells fall back to the column's default
    EXPECT_EQ(bad.At("n_a"), CsvValue(std::int32_t{0}));
    EXPECT_EQ(bad.At("l_c"), CsvValue(std::int64_t{0}));
    EXPECT_EQ(bad.At("f_d"), CsvValue(0.0f));
}

TEST(Csv, ShortRowsLongRowsAndRepeatedKeys) {
    // The header has three columns but two distinct keys, so a row's size is 2. A cell beyond the
    // header, such as "extra", is dropped. The closing "\n\n" makes one empty row, not two.
    const CsvTable t = Load("n_a,s_b,n_a\n-\n5\n1,x,2,extra\n\n");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t.at(0).At("s_b"), CsvValue(std::string()));
    EXPECT_EQ(t.at(0).Size(), 2u);
    EXPECT_EQ(t.at(1).At("n_a"), CsvValue(std::int32_t{2}));  // the later column stands
    EXPECT_EQ(t.at(2).At("n_a"), CsvValue(std::int32_t{0}));  // an empty line is a row of empty cells
}

TEST(Csv, FloatsAreReadInvariantly) {
    const CsvTable t = Load("f_x\n-\n\"1,000.5\"\n1,000.5\n");
    // No quoting: the first cell is text that does not parse, the second splits at the comma.
    EXPECT_EQ(t.at(0).At("f_x"), CsvValue(0.0f));
    // The row splits into "1" and "000.5". The header has one column, so the second piece is
    // ignored and the value is 1, not 1000.5.
    EXPECT_EQ(t.at(1).At("f_x"), CsvValue(1.0f));
}

// A key needs at least two characters, since its type is taken from the prefix. Both the empty
// middle key and the one-letter "x" are refused.
TEST(Csv, ShortKeyIsAnArgumentError) {
    EXPECT_THROW(CsvReader::Parse("n_a,,s_b\n-\n1,2,3\n"), std::invalid_argument);
    EXPECT_THROW(CsvReader::Parse("x\n-\n1\n"), std::invalid_argument);
}

}  // namespace

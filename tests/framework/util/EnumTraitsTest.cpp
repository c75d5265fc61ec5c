/*
 * Checks the conversion between enum values and text in both directions, with flag sets, unnamed
 * values and ordering. The two local enums get their member tables by specialising EnumTraits, and
 * the tests read those tables through the free functions.
 */
#include "framework/util/EnumTraits.h"

#include <gtest/gtest.h>

#include "framework/boost/OptionCategory.h"
#include "framework/data/ItemType.h"

namespace {

enum class Signed : int { Neg = -1, Zero = 0, Two = 2 };
enum class Flags : unsigned { None = 0, A = 1, B = 2, C = 4, AB = 3 };

}  // namespace

// The unnamed namespace is closed first because a specialisation must stand in a namespace that
// encloses the template.
template <>
struct Parvell::Util::EnumTraits<Signed> {
    // Listed out of order so that the ascending test shows real sorting.
    static constexpr std::array<EnumMember<Signed>, 3> Members{
        {{Signed::Two, "Two"}, {Signed::Neg, "Neg"}, {Signed::Zero, "Zero"}}};
};
template <>
struct Parvell::Util::EnumTraits<Flags> {
    static constexpr bool IsFlags = true;
    static constexpr std::array<EnumMember<Flags>, 5> Members{
        {{Flags::None, "None"}, {Flags::A, "A"}, {Flags::B, "B"}, {Flags::C, "C"}, {Flags::AB, "AB"}}};
};

namespace {
using namespace Parvell::Util;

TEST(EnumTraits, NamesAndDecimalFallback) {
    EXPECT_EQ(EnumName(Parvell::Core::ItemType::Goods), "Goods");
    EXPECT_EQ(EnumName(static_cast<Parvell::Core::ItemType>(9)), "9");
    EXPECT_EQ(EnumName(static_cast<Signed>(-7)), "-7");
}

TEST(EnumTraits, FlagsTextTakesTheLargestMembersFirst) {
    EXPECT_EQ(EnumName(static_cast<Flags>(7)), "AB, C");  // C taken first, listed ascending
    EXPECT_EQ(EnumName(static_cast<Flags>(5)), "A, C");
    // No member covers bit 8, so the whole value falls back to its number.
    EXPECT_EQ(EnumName(static_cast<Flags>(8)), "8");
    EXPECT_EQ(EnumName(Flags::None), "None");
    using Parvell::Core::OptionCategory;
    EXPECT_EQ(EnumName(OptionCategory::FormatRate | OptionCategory::Content), "FormatRate, Content");
}

TEST(EnumTraits, MembersAscendingCompareAsUnsigned) {
    // -1 is the largest value as an unsigned number.
    EXPECT_EQ(EnumValuesAscending<Signed>(), (std::vector<Signed>{Signed::Zero, Signed::Two, Signed::Neg}));
}

TEST(EnumTraits, ParseIsCaseSensitive) {
    EXPECT_EQ(ParseEnum<Signed>("Two"), Signed::Two);
    EXPECT_EQ(ParseEnum<Signed>(" Neg "), Signed::Neg);
    EXPECT_EQ(ParseEnum<Signed>("two"), std::nullopt);
    // A number is accepted even if no member has that value, while names must match exactly.
    EXPECT_EQ(ParseEnum<Signed>("5"), static_cast<Signed>(5));
    EXPECT_EQ(ParseEnum<Signed>(""), std::nullopt);
    EXPECT_EQ(ParseEnum<Flags>("A, C"), static_cast<Flags>(5));
    // One unknown name fails the whole list; A is not returned alone.
    EXPECT_EQ(ParseEnum<Flags>("A,D"), std::nullopt);
}

}  // namespace

/*
 * Checks the cache that turns enumeration values into text, through its lookup, its bulk fill and
 * its listing of entries. The caches are static and shared by the whole process, so each test
 * works on an enumeration of its own and its entry counts do not depend on which test ran before.
 */
#include "framework/enum/EnumString.h"

#include <gtest/gtest.h>

#include <array>

namespace cache_test {
// One enumeration per test so the process-wide caches start empty.
enum class Fresh : int { B = 2, A = 1, Neg = -1 };
enum class Warm : int { X = 0, Y = 1 };
enum class Lookup : int { P = 0 };
}  // namespace cache_test

template <>
struct Parvell::Util::EnumTraits<cache_test::Fresh> {
    using E = cache_test::Fresh;
    // Declared out of numeric order on purpose: a fill that merely followed this list would give
    // B, A, Neg and fail the order test.
    static constexpr std::array<EnumMember<E>, 3> Members{{{E::B, "B"}, {E::A, "A"}, {E::Neg, "Neg"}}};
};
template <>
struct Parvell::Util::EnumTraits<cache_test::Warm> {
    using E = cache_test::Warm;
    static constexpr std::array<EnumMember<E>, 2> Members{{{E::X, "X"}, {E::Y, "Y"}}};
};
template <>
struct Parvell::Util::EnumTraits<cache_test::Lookup> {
    using E = cache_test::Lookup;
    static constexpr std::array<EnumMember<E>, 1> Members{{{E::P, "P"}}};
};

namespace {
using Parvell::Core::EnumString;
using namespace cache_test;

TEST(EnumString, SameTextObjectAndOneEntryPerValue) {
    const std::string& first = EnumString<Lookup>::ToString(Lookup::P);
    // Values without a member are cached too, under their number as text. The fifty extra entries
    // would expose a table that moves its strings when it grows, since the reference taken above
    // must stay valid.
    for (int i = 0; i < 50; ++i) EnumString<Lookup>::ToString(static_cast<Lookup>(100 + i));  // grow the table
    const std::string& again = EnumString<Lookup>::ToString(Lookup::P);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first, "P");
    EXPECT_EQ(EnumString<Lookup>::ToString(static_cast<Lookup>(7)), "7");
    // The second lookup of P adds nothing, so the sum is 1 + 50 + 1.
    EXPECT_EQ(EnumString<Lookup>::Count(), 52u);  // P, the 50 fillers and 7
}

TEST(EnumString, AllCachingStoresMembersInAscendingUnsignedOrder) {
    EnumString<Fresh>::AllCaching();
    const auto entries = EnumString<Fresh>::GetEnumerator();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].second, "A");
    EXPECT_EQ(entries[1].second, "B");
    EXPECT_EQ(entries[2].second, "Neg");  // -1 is the largest as an unsigned value
}

TEST(EnumString, WarmingTwiceOrAfterALookupIsHarmless) {
    // Caching Y first leaves only X for the bulk fill to add, which is why the listing below runs
    // Y, X and not in numeric order.
    EnumString<Warm>::ToString(Warm::Y);
    EXPECT_NO_THROW(EnumString<Warm>::AllCaching());
    EXPECT_NO_THROW(EnumString<Warm>::AllCaching());
    const auto entries = EnumString<Warm>::GetEnumerator();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].second, "Y");  // in the order added
    EXPECT_EQ(entries[1].second, "X");
}

}  // namespace

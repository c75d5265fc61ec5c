#include <gtest/gtest.h>

#include <array>
#include <string>

#include "framework/container/UniDictionary.h"
#include "framework/container/UniEnumValue.h"
#include "framework/container/UniGroup.h"
#include "framework/container/UniPair.h"
#include "framework/container/UniRange.h"
#include "framework/data/Grade.h"

namespace container_test {
enum class Abc : int { C = 2, A = 0, B = 1 };
enum class Dup : int { One = 1, Uno = 1 };
}  // namespace container_test

template <>
struct Parvell::Util::EnumTraits<container_test::Abc> {
    using E = container_test::Abc;
    static constexpr std::array<EnumMember<E>, 3> Members{{{E::C, "C"}, {E::A, "A"}, {E::B, "B"}}};
};
template <>
struct Parvell::Util::EnumTraits<container_test::Dup> {
    using E = container_test::Dup;
    static constexpr std::array<EnumMember<E>, 2> Members{{{E::One, "One"}, {E::Uno, "Uno"}}};
};

namespace {
using namespace Parvell::Util::Container;
using container_test::Abc;
using Parvell::Core::Grade;

std::string ErrorOf(auto make) {
    try {
        make();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(UniEnumValue, OneValuePerMemberInAscendingOrder) {
    UniEnumValue<Abc, int> v("10^20^30");
    EXPECT_EQ(v.db.At(Abc::A), 10);
    EXPECT_EQ(v.db.At(Abc::B), 20);
    EXPECT_EQ(v.db.At(Abc::C), 30);
    UniEnumValue<Abc, Grade> grades("Rare^Epic^Common");
    EXPECT_EQ(grades.db.At(Abc::B), Grade::Epic);
}

TEST(UniEnumValue, Errors) {
    EXPECT_EQ(ErrorOf([] { UniEnumValue<Abc, int>("10^20"); }),
              "The length of the enum does not match the length of the data.");
    EXPECT_EQ(ErrorOf([] { UniEnumValue<Abc, int>("10^^30"); }),
              "Failed to parse value ': Input string was not in a correct format.");
    EXPECT_EQ(ErrorOf([] { UniEnumValue<Abc, Grade>("Rare^epic^Common"); }), "Requested value 'epic' was not found.");
    EXPECT_EQ(ErrorOf([] { UniEnumValue<container_test::Dup, int>("1^2"); }),
              "An item with the same key has already been added.");
}

TEST(UniDictionary, BehavesLikeAMapWithoutSilentInserts) {
    UniDictionary<std::string, int> d;
    EXPECT_THROW(d.Get("x"), std::out_of_range);
    EXPECT_TRUE(d.empty());
    d.Add("a", 1);
    EXPECT_THROW(d.Add("a", 2), std::invalid_argument);
    EXPECT_FALSE(d.TryAdd("a", 3));
    d.Set("a", 4);
    EXPECT_EQ(d.Get("a"), 4);
    int removed = 0;
    EXPECT_TRUE(d.Remove("a", removed));
    EXPECT_EQ(removed, 4);
    EXPECT_FALSE(d.Remove("a"));
}

TEST(SmallContainers, PairsRangesGroups) {
    UniRange<int> r(5, 1);
    EXPECT_EQ(r.start, 5);
    EXPECT_EQ(r.end, 1);
    auto [s, e] = r;
    EXPECT_EQ(s + e, 6);
    UniGroup<std::string, int> g("lead");
    EXPECT_EQ(g.Leader, "lead");
    EXPECT_TRUE(g.Members.empty());
    int target = 3;
    UniPair<std::string, int*> p("k", &target);
    UniPair<std::string, int*> copy(p);
    EXPECT_EQ(copy.value, &target);  // shallow
    std::string k;
    int* v = nullptr;
    copy.Deconstruct(k, v);
    EXPECT_EQ(k, "k");
    EXPECT_EQ(v, &target);
}

}  // namespace

/*
 * Checks the small container types: parsing a "^"-separated string into one value per enum member,
 * a dictionary that refuses silent inserts, and plain pair, range and group holders. The two enums
 * and the case-blind hash and equality exist to make ordering, duplicate keys and custom comparers
 * visible.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>
#include <string>

#include "framework/container/UniDictionary.h"
#include "framework/container/UniEnumValue.h"
#include "framework/container/UniGroup.h"
#include "framework/container/UniPair.h"
#include "framework/container/UniRange.h"
#include "framework/data/Grade.h"

namespace container_test {
// Declared and listed out of numeric order, so a test can tell ascending order (A, B, C) from the
// order of declaration.
enum class Abc : int { C = 2, A = 0, B = 1 };
// Two names for one value: two members to count, but only one possible key.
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

// Returns the message of a thrown std::exception, or "no error", so that a missing exception shows
// up as a plain text mismatch.
std::string ErrorOf(auto make) {
    try {
        make();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TEST(UniEnumValue, OneValuePerMemberInAscendingOrder) {
    // The first field goes to the lowest value, A = 0, although C comes first in the member list.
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
    // The empty middle field still counts, so the length check passes with three fields and it is
    // the number parsing that fails.
    EXPECT_EQ(ErrorOf([] { UniEnumValue<Abc, int>("10^^30"); }),
              "Failed to parse value ': Input string was not in a correct format.");
    EXPECT_EQ(ErrorOf([] { UniEnumValue<Abc, Grade>("Rare^epic^Common"); }), "Requested value 'epic' was not found.");
    // Two fields match the two members, so the length is accepted; the second insert then meets
    // the key 1 again.
    EXPECT_EQ(ErrorOf([] { UniEnumValue<container_test::Dup, int>("1^2"); }),
              "An item with the same key has already been added.");
}

TEST(UniDictionary, BehavesLikeAMapWithoutSilentInserts) {
    UniDictionary<std::string, int> d;
    // Reading an absent key throws and must leave the dictionary empty, unlike operator[] of the
    // standard map, which would insert a default value.
    EXPECT_THROW(d.Get("x"), std::out_of_range);
    EXPECT_TRUE(d.empty());
    d.Add("a", 1);
    EXPECT_THROW(d.Add("a", 2), std::invalid_argument);
    EXPECT_FALSE(d.TryAdd("a", 3));
    // Set replaces a held value, where Add throws and TryAdd returns false.
    d.Set("a", 4);
    EXPECT_EQ(d.Get("a"), 4);
    int removed = 0;
    EXPECT_TRUE(d.Remove("a", removed));
    EXPECT_EQ(removed, 4);
    EXPECT_FALSE(d.Remove("a"));
}

// Keys compared without letter case, as a key comparer given to the constructors.
struct NoCaseHash {
    // Must agree with NoCaseEq: keys that compare equal need the same hash, or "THREE" would be
    // sought in the wrong bucket. The cast to unsigned char is needed because std::tolower is
    // undefined for negative char values.
    std::size_t operator()(const std::string& s) const {
        std::string lower;
        for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return std::hash<std::string>{}(lower);
    }
};
struct NoCaseEq {
    bool operator()(const std::string& a, const std::string& b) const {
        // The size check must come first, since this form of std::equal reads as many characters
        // of b as a has.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    }
};

TEST(UniDictionary, EveryConstructorBuildsTheMapAsTheStandardOneDoes) {
    using NoCase = UniDictionary<std::string, int, NoCaseHash, NoCaseEq>;
    const std::unordered_map<std::string, int, NoCaseHash, NoCaseEq> source{{"One", 1}, {"Two", 2}};
    const NoCaseHash hash;
    const NoCaseEq eq;
    struct Case {
        const char* name;
        NoCase made;
        std::size_t size;
        // A lower bound only, as the library may round a requested capacity up; 0 asks for
        // nothing.
        std::size_t minBuckets;
    };
    const Case cases[] = {
        {"empty", NoCase(), 0, 0},
        {"copy", NoCase(source), 2, 0},
        {"pairs", NoCase({{"One", 1}, {"Two", 2}}), 2, 0},
        {"comparer", NoCase(hash, eq), 0, 0},
        {"capacity", NoCase(std::size_t{64}), 0, 64},
        {"copy with comparer", NoCase(source, hash, eq), 2, 0},
        {"pairs with comparer", NoCase({{"One", 1}, {"ONE", 5}, {"Two", 2}}, hash, eq), 2, 0},
        {"capacity with comparer", NoCase(std::size_t{64}, hash, eq), 0, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NoCase d = c.made;
        EXPECT_EQ(d.size(), c.size);
        EXPECT_GE(d.bucket_count(), c.minBuckets);
        // Every one of them looks keys up through the comparer.
        d.Set("three", 3);
        EXPECT_EQ(d.Get("THREE"), 3);
        // Get would throw on the cases built empty. In the case with "One" and "ONE" the later
        // pair is dropped, so the size is 2 and the value stays 1.
        if (c.size) {
            EXPECT_EQ(d.Get("one"), 1);
        }
    }
}

TEST(SmallContainers, PairsRangesGroups) {
    // The bounds are stored as given: a start above the end is neither swapped nor refused.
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

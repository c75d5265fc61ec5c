/*
 * Checks that the map iterates in order of first insertion while lookups by key stay correct after
 * replacing, moving keys in, clearing and removing. Most checks compare the key sequence with
 * direct lookups, since the two could drift apart.
 */
#include "framework/util/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Parvell::Util::OrderedMap;

namespace {

// Collects the keys in iteration order, so one comparison covers order, count and duplicates.
std::vector<std::string> Keys(const OrderedMap<std::string, int>& m) {
    std::vector<std::string> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
}

TEST(OrderedMap, KeepsFirstInsertionOrderWhenValuesAreReplaced) {
    OrderedMap<std::string, int> m;
    m.Set("b", 1);
    m.Set("a", 2);
    m.Set("c", 3);
    m.Set("b", 10);  // replaced in place
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(m.At("b"), 10);
}

TEST(OrderedMap, AMovedInKeyIsFoundAndClearingEmptiesTheMap) {
    OrderedMap<std::string, int> m;
    std::string a = "a", b = "b";
    m.Set(std::move(b), 1);
    m.Set(std::move(a), 2);
    // A fresh string equal to the moved-in key must find the entry from the first Set; otherwise
    // "b" would appear twice.
    m.Set(std::string("b"), 3);  // replaced in place
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(m.At("b"), 3);
    const std::vector<std::pair<std::string, int>> entries(m.begin(), m.end());
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"b", 3}, {"a", 2}}));
    m.Clear();
    EXPECT_TRUE(m.Empty());
    EXPECT_FALSE(m.Contains("a"));
    // Setting a key that existed before Clear must insert it anew, which fails if a stale lookup
    // entry survives.
    m.Set("a", 4);
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"a"}));
}

TEST(OrderedMap, ReadingAMissingKeyThrowsAndInsertsNothing) {
    OrderedMap<std::string, int> m;
    EXPECT_THROW(m.At("x"), std::out_of_range);
    // Find answers a null pointer for a missing key where At throws.
    EXPECT_EQ(m.Find("x"), nullptr);
    EXPECT_TRUE(m.Empty());
}

TEST(OrderedMap, AddRefusesDuplicatesTryAddAnswersFalse) {
    OrderedMap<int, int> m;
    m.Add(1, 1);
    EXPECT_THROW(m.Add(1, 2), std::invalid_argument);
    // The refused Add and TryAdd both leave the first value, 1, untouched.
    EXPECT_FALSE(m.TryAdd(1, 3));
    EXPECT_EQ(m.At(1), 1);
}

TEST(OrderedMap, RemoveKeepsTheOrderAndTheIndexOfTheRest) {
    OrderedMap<std::string, int> m{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};
    EXPECT_TRUE(m.Remove("b"));
    EXPECT_FALSE(m.Remove("b"));
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"a", "c", "d"}));
    // Removing "b" moves "c" and "d" one place forward, so their lookups must follow them to the
    // new places.
    EXPECT_EQ(m.At("c"), 3);
    EXPECT_EQ(m.At("d"), 4);
    // A removed key loses its old place and comes back at the end.
    m.Set("b", 5);
    EXPECT_EQ(Keys(m), (std::vector<std::string>{"a", "c", "d", "b"}));
}

}  // namespace

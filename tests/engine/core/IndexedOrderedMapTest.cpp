// The order-keeping map behind OrderedJson: keys in the order first added, each found through
// the index, which follows every change (removals move later entries up).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/IndexedOrderedMap.h"

namespace {

using Map = engine::IndexedOrderedMap<std::string, int>;

std::vector<std::pair<std::string, int>> Entries(const Map& m) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& [k, v] : m) out.emplace_back(k, v);
    return out;
}

// Every key is found at its own entry, by text and by view, and an absent one is not.
void ExpectIndexed(const Map& m) {
    // Iterators are compared, not just keys: after a removal shifts the entries, an index left at
    // an old position could still lead to an entry, but the wrong one.
    for (auto it = m.begin(); it != m.end(); ++it) {
        EXPECT_EQ(m.find(it->first), it) << it->first;
        EXPECT_EQ(m.find(std::string_view(it->first)), it) << it->first;
        EXPECT_EQ(m.count(it->first), 1u);
    }
    EXPECT_EQ(m.find("absent"), m.end());
    EXPECT_EQ(m.count(std::string_view("absent")), 0u);
}

TEST(IndexedOrderedMapTest, KeepsTheOrderOfFirstAdditionThroughEveryChange) {
    Map m;
    m["c"] = 1;
    m["a"] = 2;
    EXPECT_FALSE(m.emplace("c", 9).second) << "a present key keeps its place and value";
    m["b"] = 3;
    // Assigning to a present key changes the value in place: a stays second, ahead of b.
    m["a"] = 4;
    EXPECT_EQ(Entries(m), (std::vector<std::pair<std::string, int>>{{"c", 1}, {"a", 4}, {"b", 3}}));
    ExpectIndexed(m);

    // Removing the front entry moves a and b up, so both must be found at new positions; the
    // second erase finds nothing and returns 0.
    EXPECT_EQ(m.erase("c"), 1u);
    EXPECT_EQ(m.erase("c"), 0u);
    m["d"] = 5;
    EXPECT_EQ(Entries(m), (std::vector<std::pair<std::string, int>>{{"a", 4}, {"b", 3}, {"d", 5}}));
    ExpectIndexed(m);

    // Drops a and b from {a, b, d}; the returned iterator points at the entry that followed them.
    const auto next = m.erase(m.begin(), m.begin() + 2);
    EXPECT_EQ(next->first, "d");
    ExpectIndexed(m);
    EXPECT_THROW(m.at("a"), std::out_of_range);
    EXPECT_EQ(m.at("d"), 5);

    m.clear();
    EXPECT_TRUE(m.empty());
    ExpectIndexed(m);
}

TEST(IndexedOrderedMapTest, CopiesAreIndexedOnTheirOwnAndCompareInOrder) {
    Map m{{"x", 1}, {"y", 2}, {"x", 3}};
    EXPECT_EQ(Entries(m), (std::vector<std::pair<std::string, int>>{{"x", 1}, {"y", 2}})) << "the first of a key stays";
    Map copy = m;
    // y moves to the front of the copy while staying second in m, so an index shared by the two
    // would fail one of the checks below.
    copy.erase("x");
    copy["z"] = 4;
    ExpectIndexed(m);
    ExpectIndexed(copy);
    EXPECT_EQ(m.at("x"), 1);
    EXPECT_FALSE(m == copy);
    Map reordered{{"y", 2}, {"x", 1}};
    EXPECT_FALSE(m == reordered) << "the order is part of the value";
    EXPECT_TRUE(m == (Map{{"x", 1}, {"y", 2}}));
    Map moved = std::move(copy);
    ExpectIndexed(moved);
    EXPECT_EQ(moved.at("z"), 4);
}

TEST(IndexedOrderedMapTest, ManyKeysStayFoundAfterRemovalsFromTheFront) {
    Map m;
    for (int i = 0; i < 2000; ++i) m[std::to_string(i)] = i;
    for (int i = 0; i < 2000; i += 3) m.erase(std::to_string(i));
    int expected = 1;
    for (const auto& [k, v] : m) {
        EXPECT_EQ(v, expected);
        // Multiples of 3 are gone, so the values run 1, 2, 4, 5, 7: from 2 (remainder 2) the step
        // is 2, passing over 3, and from 4 it is 1.
        expected += expected % 3 == 2 ? 2 : 1;
    }
    ExpectIndexed(m);
}

}  // namespace

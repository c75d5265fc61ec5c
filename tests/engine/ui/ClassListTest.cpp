/*
 * Fills one class list with 2000 names and then empties it, checking at each stage that lookups,
 * removals and the indexed order agree.
 */
#include "engine/ui/ClassList.h"

#include <gtest/gtest.h>

#include <string>

using engine::ui::ClassList;

namespace {

TEST(ClassListTest, KeepsOrderAndFindsClassesInLongLists) {
    ClassList list;
    constexpr int kCount = 2000;
    for (int i = 0; i < kCount; ++i) EXPECT_TRUE(list.Add("c" + std::to_string(i)));
    EXPECT_FALSE(list.Add("c7")) << "a class is listed once";
    ASSERT_EQ(list.Items().size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(list.Items()[1999], "c1999");
    EXPECT_TRUE(list.Contains("c1321"));
    EXPECT_FALSE(list.Contains("c2000"));
    EXPECT_TRUE(list.Remove("c1321"));
    EXPECT_FALSE(list.Contains("c1321"));
    EXPECT_FALSE(list.Remove("c1321"));
    // Taking out c1321 moves the later entries down one place, so index 1321 now holds c1322.
    EXPECT_EQ(list.Items()[1321], "c1322") << "the rest keep their order";
    // Shrunk back to a short list, lookups still agree with the list.
    for (int i = 10; i < kCount; ++i) list.Remove("c" + std::to_string(i));
    EXPECT_EQ(list.Items().size(), 10u);
    EXPECT_TRUE(list.Contains("c9"));
    EXPECT_FALSE(list.Contains("c10"));
    EXPECT_TRUE(list.Add("c10"));
    EXPECT_TRUE(list.Clear());
    EXPECT_FALSE(list.Contains("c0"));
    // Clear tells whether there was something to remove: true for eleven classes above, false now.
    EXPECT_FALSE(list.Clear());
}

}  // namespace

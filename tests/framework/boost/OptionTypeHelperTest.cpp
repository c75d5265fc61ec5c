/*
 * Checks how an option's category bits decide its lookup, its filtering and the text of its value,
 * using the option type shared with the boost tests.
 */
#include "framework/boost/OptionTypeHelper.h"

#include <gtest/gtest.h>

#include "TestOption.h"

using boost_test::Opt;
using Parvell::Core::OptionCategory;
using Helper = Parvell::Core::OptionTypeHelper<Opt>;

namespace {

TEST(OptionTypeHelper, CategoryOfAMemberNoneIsAPresentValue) {
    EXPECT_EQ(Helper::GetOptionCategory(Opt::Character3), OptionCategory::Content);
    EXPECT_EQ(Helper::GetOptionCategory(Opt::None), OptionCategory::None);
    EXPECT_EQ(Helper::GetOptionCategory(Opt::Plain), std::nullopt);
    // A value outside the enum is answered like a member without a category, not with an error.
    EXPECT_EQ(Helper::GetOptionCategory(static_cast<Opt>(99)), std::nullopt);
}

TEST(OptionTypeHelper, MembersByCategoryAscending) {
    EXPECT_EQ(Helper::GetOptionTypesByCategory(OptionCategory::Content),
              (std::vector<Opt>{Opt::Character1, Opt::Character2, Opt::Character3}));
    // None passes every member that has a category; Plain has none.
    EXPECT_EQ(Helper::GetOptionTypesByCategory(OptionCategory::None).size(), 9u);
    // A combined filter needs all its bits: Rate and Both carry FormatRate but not
    // FormatMultiplier, so only RateMult passes.
    EXPECT_EQ(Helper::GetOptionTypesByCategory(OptionCategory::FormatRate | OptionCategory::FormatMultiplier),
              (std::vector<Opt>{Opt::RateMult}));
}

struct TextCase {
    Opt option;
    long long value;
    const char* text;
};

TEST(OptionTypeHelper, ValueTexts) {
    // Without a format bit the text is empty, whatever the value. A negative rate keeps its own
    // sign, and the multiplier bit adds nothing to the text.
    const TextCase cases[] = {
        {Opt::Character3, 5, ""}, {Opt::Rate, 7, "7%"},     {Opt::Both, 7, "7%"},  // rate tested first
        {Opt::Static, 7, "+7"},   {Opt::Unique, 7, "N/A"}, {Opt::Plain, 7, ""},
        {Opt::RateMult, -3, "-3%"},
    };
    for (const auto& c : cases) EXPECT_EQ(Helper::GetOptionValueToString(c.option, c.value), c.text);
}

}  // namespace

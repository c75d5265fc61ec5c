#pragma once
#include <array>

#include "framework/boost/OptionCategory.h"
#include "framework/util/EnumTraits.h"

namespace boost_test {

// An option type shaped like the game's: None with the category None, Character members with
// Content, plus members that exercise the format bits and a member without a category.
enum class Opt : int { None = 0, Character1 = 1, Character2 = 2, Character3 = 3, Rate = 10, Static = 11,
                       Unique = 12, Both = 13, Plain = 14, RateMult = 15 };

}  // namespace boost_test

template <>
struct Parvell::Util::EnumTraits<boost_test::Opt> {
    using E = boost_test::Opt;
    using C = Parvell::Core::OptionCategory;
    static constexpr std::array<EnumMember<E>, 10> Members{{
        {E::None, "None", C::None},
        {E::Character1, "Character1", C::Content},
        {E::Character2, "Character2", C::Content},
        {E::Character3, "Character3", C::Content},
        {E::Rate, "Rate", C::FormatRate},
        {E::Static, "Static", C::FormatStatic},
        {E::Unique, "Unique", C::FormatUnique},
        {E::Both, "Both", C::FormatRate | C::FormatStatic},
        {E::Plain, "Plain"},
        {E::RateMult, "RateMult", C::FormatRate | C::FormatMultiplier},
    }};
};

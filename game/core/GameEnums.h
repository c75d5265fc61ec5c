#pragma once
#include <array>
#include <cstdint>

#include "framework/boost/OptionCategory.h"
#include "framework/util/EnumTraits.h"

namespace Parvell::Lumaro::Enum {

// How a photo is obtained. Purchase photos are neither drawn nor unlockable.
enum class CollectionMethod : std::int32_t { Default = 0, Gacha = 1, Purchase = 2, Mission = 3, FullCollection = 4 };

// The selected gacha tab and its draw.
enum class GachaType : std::int32_t { Coin = 0, Ruby = 1, Heart = 2 };

// One member per album character; the photo collection counts an album's owned photos under it.
enum class PhotoOptionType : std::int32_t {
    None = 0,
    Character1 = 1,
    Character2 = 2,
    Character3 = 3,
    Character4 = 4,
    Character5 = 5,
    Character6 = 6,
    Character7 = 7,
    Character8 = 8,
    Character9 = 9,
    Character10 = 10,
};

// The game's kinds of boost (distinct from the framework's enumeration of the same name).
enum class BoostType : std::int32_t { Photo = 0 };

}  // namespace Parvell::Lumaro::Enum

template <>
struct Parvell::Util::EnumTraits<Parvell::Lumaro::Enum::CollectionMethod> {
    using E = Parvell::Lumaro::Enum::CollectionMethod;
    static constexpr std::array<EnumMember<E>, 5> Members{{{E::Default, "Default"},
                                                           {E::Gacha, "Gacha"},
                                                           {E::Purchase, "Purchase"},
                                                           {E::Mission, "Mission"},
                                                           {E::FullCollection, "FullCollection"}}};
};

template <>
struct Parvell::Util::EnumTraits<Parvell::Lumaro::Enum::GachaType> {
    using E = Parvell::Lumaro::Enum::GachaType;
    static constexpr std::array<EnumMember<E>, 3> Members{{{E::Coin, "Coin"}, {E::Ruby, "Ruby"}, {E::Heart, "Heart"}}};
};

template <>
struct Parvell::Util::EnumTraits<Parvell::Lumaro::Enum::PhotoOptionType> {
    using E = Parvell::Lumaro::Enum::PhotoOptionType;
    static constexpr auto C = Parvell::Core::OptionCategory::Content;
    static constexpr std::array<EnumMember<E>, 11> Members{{
        {E::None, "None", Parvell::Core::OptionCategory::None},
        {E::Character1, "Character1", C},
        {E::Character2, "Character2", C},
        {E::Character3, "Character3", C},
        {E::Character4, "Character4", C},
        {E::Character5, "Character5", C},
        {E::Character6, "Character6", C},
        {E::Character7, "Character7", C},
        {E::Character8, "Character8", C},
        {E::Character9, "Character9", C},
        {E::Character10, "Character10", C},
    }};
};

template <>
struct Parvell::Util::EnumTraits<Parvell::Lumaro::Enum::BoostType> {
    using E = Parvell::Lumaro::Enum::BoostType;
    static constexpr std::array<EnumMember<E>, 1> Members{{{E::Photo, "Photo"}}};
};

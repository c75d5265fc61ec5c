#pragma once
#include <array>
#include <cstdint>

#include "framework/util/EnumTraits.h"

namespace Parvell::Core {

// Grade of a photo or an item; shared by gacha tables, boost elements and data records.
enum class Grade : std::int32_t { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Unique = 5 };

}  // namespace Parvell::Core

template <>
struct Parvell::Util::EnumTraits<Parvell::Core::Grade> {
    using E = Parvell::Core::Grade;
    static constexpr std::array<EnumMember<E>, 6> Members{{{E::Common, "Common"},
                                                           {E::Uncommon, "Uncommon"},
                                                           {E::Rare, "Rare"},
                                                           {E::Epic, "Epic"},
                                                           {E::Legendary, "Legendary"},
                                                           {E::Unique, "Unique"}}};
};

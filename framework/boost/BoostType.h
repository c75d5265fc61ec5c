#pragma once
#include <array>
#include <cstdint>

#include "framework/util/EnumTraits.h"

namespace Parvell::Core {

// Growth types of a boost registry (the kinds of collection).
enum class BoostType : std::int32_t { Card = 0, Equip = 1, Ability = 2 };

}  // namespace Parvell::Core

template <>
struct Parvell::Util::EnumTraits<Parvell::Core::BoostType> {
    using E = Parvell::Core::BoostType;
    static constexpr std::array<EnumMember<E>, 3> Members{
        {{E::Card, "Card"}, {E::Equip, "Equip"}, {E::Ability, "Ability"}}};
};

#pragma once
#include <array>
#include <cstdint>

#include "framework/util/EnumTraits.h"

namespace Parvell::Core {

// Kinds of items; member names form the event-bus item keys ("Goods-101").
enum class ItemType : std::int32_t { None = 0, Goods = 1, Ad = 2, Cash = 3, Exp = 4, Max = 5 };

}  // namespace Parvell::Core

template <>
struct Parvell::Util::EnumTraits<Parvell::Core::ItemType> {
    using E = Parvell::Core::ItemType;
    static constexpr std::array<EnumMember<E>, 6> Members{
        {{E::None, "None"}, {E::Goods, "Goods"}, {E::Ad, "Ad"}, {E::Cash, "Cash"}, {E::Exp, "Exp"}, {E::Max, "Max"}}};
};

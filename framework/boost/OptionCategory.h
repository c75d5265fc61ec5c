#pragma once
#include <array>
#include <cstdint>

#include "framework/util/EnumTraits.h"

namespace Parvell::Core {

// Bit set that classifies the members of an option-type enumeration: how a value is shown
// (Format*) and where it applies. Bit 0 has no member.
enum class OptionCategory : std::int32_t {
    None = 0,
    FormatRate = 2,
    FormatMultiplier = 4,
    FormatStatic = 8,
    FormatUnique = 16,
    TypeNormalMonster = 512,
    TypeBossMonster = 1024,
    AppliedDamage = 32768,
    AppliedHealth = 65536,
    AppliedAttackSpeed = 131072,
    AppliedMoveSpeed = 262144,
    AppliedCritical = 524288,
    AppliedCriticalDamage = 1048576,
    Battle = 134217728,
    Content = 268435456,
    Reward = 536870912,
    Rampart = 1073741824,
};

constexpr OptionCategory operator|(OptionCategory a, OptionCategory b) {
    return static_cast<OptionCategory>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr OptionCategory operator&(OptionCategory a, OptionCategory b) {
    return static_cast<OptionCategory>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
// True when `category` holds every bit of `required` (None is contained in every category).
constexpr bool ContainsAll(OptionCategory category, OptionCategory required) {
    return (category & required) == required;
}

// The category declared with one enumeration member. In C++ the declaration is the
// `category` of the member's EnumMember entry; this type names it for callers that want it.
struct OptionCategoryAttribute {
    explicit constexpr OptionCategoryAttribute(OptionCategory category) : Category(category) {}
    OptionCategory Category;
};

}  // namespace Parvell::Core

template <>
struct Parvell::Util::EnumTraits<Parvell::Core::OptionCategory> {
    using E = Parvell::Core::OptionCategory;
    static constexpr bool IsFlags = true;
    static constexpr std::array<EnumMember<E>, 17> Members{{
        {E::None, "None"},
        {E::FormatRate, "FormatRate"},
        {E::FormatMultiplier, "FormatMultiplier"},
        {E::FormatStatic, "FormatStatic"},
        {E::FormatUnique, "FormatUnique"},
        {E::TypeNormalMonster, "TypeNormalMonster"},
        {E::TypeBossMonster, "TypeBossMonster"},
        {E::AppliedDamage, "AppliedDamage"},
        {E::AppliedHealth, "AppliedHealth"},
        {E::AppliedAttackSpeed, "AppliedAttackSpeed"},
        {E::AppliedMoveSpeed, "AppliedMoveSpeed"},
        {E::AppliedCritical, "AppliedCritical"},
        {E::AppliedCriticalDamage, "AppliedCriticalDamage"},
        {E::Battle, "Battle"},
        {E::Content, "Content"},
        {E::Reward, "Reward"},
        {E::Rampart, "Rampart"},
    }};
};

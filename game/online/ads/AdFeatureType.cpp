/*
 * Converts advert features to and from text through one table, so a name written to storage is the
 * same one that is read back.
 */
#include "game/online/ads/AdFeatureType.h"

#include <array>
#include <utility>

namespace Parvell::Core::Ads {
namespace {
constexpr std::array<std::pair<AdFeatureType, std::string_view>, 5> kNames{{
    {AdFeatureType::Default, "Default"},
    {AdFeatureType::PeekReward, "PeekReward"},
    {AdFeatureType::FreeCoin, "FreeCoin"},
    {AdFeatureType::FreeGem, "FreeGem"},
    {AdFeatureType::FreeHeart, "FreeHeart"},
}};
}  // namespace

std::string ToString(AdFeatureType type) {
    for (const auto& [value, name] : kNames) {
        if (value == type) return std::string(name);
    }
    // The cast prints a value outside the table as its number, 7 as "7"; ParseAdFeatureType gives
    // none for such text.
    return std::to_string(static_cast<int>(type));
}

std::optional<AdFeatureType> ParseAdFeatureType(std::string_view name) {
    for (const auto& [value, member] : kNames) {
        if (member == name) return value;
    }
    return std::nullopt;
}

}  // namespace Parvell::Core::Ads

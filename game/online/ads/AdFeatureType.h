#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Parvell::Core::Ads {

// The features that show rewarded adverts, each with its own cool-down.
enum class AdFeatureType : int {
    Default = 0,
    PeekReward = 1,
    FreeCoin = 2,
    FreeGem = 3,
    FreeHeart = 4,
};

// The member name ("FreeCoin"); the number as text for a value that names no member.
std::string ToString(AdFeatureType type);
// The member of exactly that name (case matters); none otherwise.
std::optional<AdFeatureType> ParseAdFeatureType(std::string_view name);

}  // namespace Parvell::Core::Ads

#pragma once
#include <optional>
#include <string>

namespace Parvell::Core::Ads {

// What the advert services need of sign-in and analytics, kept in one place.
class AdAccountLink {
public:
    AdAccountLink() = delete;

    // The signed-in back-end user's id; none while nobody is signed in.
    static std::optional<std::string> CurrentUserId();
    // Sends the advert event AD_Fail with the reward type.
    static void LogAdFailure(const std::string& rewardType);
};

}  // namespace Parvell::Core::Ads

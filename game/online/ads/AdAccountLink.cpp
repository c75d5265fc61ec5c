#include "game/online/ads/AdAccountLink.h"

#include "engine/backend/Auth.h"
#include "game/online/AnalyticsManager.h"
#include "game/online/AuthManager.h"

namespace Parvell::Core::Ads {

std::optional<std::string> AdAccountLink::CurrentUserId() {
    // Reading the user must not start a sign-in of its own: without an AuthManager the default
    // app's current user is the same one.
    std::optional<engine::backend::AuthUser> user;
    if (AuthManager::IsInstanceAvailable())
        user = AuthManager::Instance().CurrentAuthUser();
    else
        user = engine::backend::Auth::GetAuth(engine::backend::App::DefaultInstance()).CurrentUser();
    if (!user) return std::nullopt;
    return user->userId;
}

void AdAccountLink::LogAdFailure(const std::string& rewardType) {
    Parvell::Manager::AnalyticsManager::Instance().ADLog(Parvell::Manager::AnalyticsLogType::AD_Fail, rewardType);
}

}  // namespace Parvell::Core::Ads

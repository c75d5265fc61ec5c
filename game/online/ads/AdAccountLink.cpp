#include "game/online/ads/AdAccountLink.h"

namespace Parvell::Core::Ads {

std::optional<std::string> AdAccountLink::CurrentUserId() { return std::nullopt; }

void AdAccountLink::LogAdFailure(const std::string&) {}

}  // namespace Parvell::Core::Ads

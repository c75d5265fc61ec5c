#pragma once
#include <string_view>

namespace Parvell::Manager {

// Analytics events; an event is named after its member.
enum class AnalyticsLogType : int {
    Account_Create = 0,
    Account_Login = 1,
    AD_Success = 4,
    AD_Fail = 5,
    Purchase_Photo = 6,
};

// The member's name, e.g. "AD_Success" (the number as text for a value without a member).
std::string_view ToString(AnalyticsLogType type);

}  // namespace Parvell::Manager

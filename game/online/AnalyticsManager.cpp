/*
 * Builds event parameters and passes them to the back end's analytics as text. The three
 * specialised senders start from CreateAccountParameters, append their own entries and end in
 * LogEvent, which turns the event type into its name.
 */
#include "game/online/AnalyticsManager.h"

#include "engine/backend/RemoteConfig.h"
#include "engine/core/Application.h"
#include "game/online/AuthManager.h"

namespace Parvell::Manager {

// Has no default case, so a value outside the enum falls through to the number: 2 gives "2".
std::string_view ToString(AnalyticsLogType type) {
    switch (type) {
        case AnalyticsLogType::Account_Create: return "Account_Create";
        case AnalyticsLogType::Account_Login: return "Account_Login";
        case AnalyticsLogType::AD_Success: return "AD_Success";
        case AnalyticsLogType::AD_Fail: return "AD_Fail";
        case AnalyticsLogType::Purchase_Photo: return "Purchase_Photo";
    }
    // The returned view points into this per-thread buffer, so it holds only until the same thread
    // converts another unknown value. LogEvent copies it at once.
    static thread_local std::string number;
    number = std::to_string(static_cast<int>(type));
    return number;
}

void AnalyticsManager::LogEvent(AnalyticsLogType analyticsLogType, const std::optional<AnalyticsParameters>& parameters) {
    const std::string name(ToString(analyticsLogType));
    // Only an absent optional sends the bare name; an empty list still takes the call with
    // parameters.
    if (!parameters) {
        engine::backend::Analytics::LogEvent(name);
        return;
    }
    std::vector<engine::backend::AnalyticsParameter> sent;
    sent.reserve(parameters->size());
    for (const auto& [key, value] : *parameters) sent.push_back({key, value.Text()});
    engine::backend::Analytics::LogEvent(name, std::move(sent));
}

AnalyticsParameters AnalyticsManager::CreateAccountParameters() const {
    // Nobody signed in (which the senders avoid) gives an empty id rather than a failure.
    std::string uid;
    // The back end is asked directly only while no AuthManager exists. If there is one without a
    // user, the id stays empty.
    if (AuthManager::IsInstanceAvailable()) {
        if (auto user = AuthManager::Instance().CurrentAuthUser()) uid = user->userId;
    } else if (auto user = engine::backend::Auth::GetAuth(engine::backend::App::DefaultInstance()).CurrentUser()) {
        uid = user->userId;
    }
    AnalyticsParameters parameters;
    parameters.emplace_back("userUID", uid);
    parameters.emplace_back("storeName", "None");
    parameters.emplace_back("version", engine::Application::Version());
    return parameters;
}

void AnalyticsManager::AccountLog(AnalyticsLogType analyticsLogType, const std::optional<AnalyticsParameters>& addedParams) {
    AnalyticsParameters parameters = CreateAccountParameters();
    // Added entries follow the account ones, and a repeated key is not merged.
    if (addedParams) parameters.insert(parameters.end(), addedParams->begin(), addedParams->end());
    LogEvent(analyticsLogType, parameters);
}

void AnalyticsManager::ADLog(AnalyticsLogType analyticsLogType, const std::string& rewardType) {
    AnalyticsParameters parameters = CreateAccountParameters();
    parameters.emplace_back("rewardType", rewardType);
    LogEvent(analyticsLogType, parameters);
}

void AnalyticsManager::PurchasePhotoLog(const std::string& photoId, std::string_view collectionMethod) {
    AnalyticsParameters parameters = CreateAccountParameters();
    parameters.emplace_back("photoId", photoId);
    parameters.emplace_back("collectionMethod", std::string(collectionMethod));
    LogEvent(AnalyticsLogType::Purchase_Photo, parameters);
}

}  // namespace Parvell::Manager

/*
 * Reads configuration text as other types and forwards configuration and analytics calls to the
 * SDK. A RemoteConfig keeps the SDK it was created with, while Analytics looks up the default one
 * on each call. Without an SDK, the calls do nothing and the tasks come back already completed.
 */
#include "engine/backend/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::backend {
namespace {

}  // namespace

bool ConfigValue::BoolValue() const {
    std::string t = StringValue();
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t == "true" || t == "1" || t == "yes" || t == "on";
}

std::int64_t ConfigValue::LongValue() const {
    const std::string t = StringValue();
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be a number that fits: "12" gives 12, while "12px", " 12", "+12" and an
    // empty text give 0.
    return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

double ConfigValue::DoubleValue() const {
    const std::string t = StringValue();
    double v = 0;
    // from_chars ignores the locale; "1,5" stops at the comma and so gives 0.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

Task<void> RemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) const {
    return sdk_ ? sdk_->SetConfigDefaults(std::move(defaults)) : CompletedTask();
}

Task<void> RemoteConfig::FetchAsync(std::chrono::milliseconds maxCacheAge) const {
    return sdk_ ? sdk_->FetchConfig(maxCacheAge) : CompletedTask();
}

Task<bool> RemoteConfig::ActivateAsync() const { return sdk_ ? sdk_->ActivateConfig() : CompletedTask(false); }

void Analytics::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    if (auto sdk = App::DefaultSdk()) sdk->LogEvent(std::move(name), std::move(parameters));
}

}  // namespace engine::backend

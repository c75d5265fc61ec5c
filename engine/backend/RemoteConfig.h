#pragma once
#include "engine/backend/App.h"

#include <cstdint>

namespace engine::backend {

// One remote-configuration value as text, readable as other types.
struct ConfigValue {
    std::optional<std::string> text;  // none when neither the service nor the defaults have it

    bool HasValue() const { return text.has_value(); }
    std::string StringValue() const { return text.value_or(""); }
    // "true", "1", "yes", "on" (any case) are true; everything else false.
    bool BoolValue() const;
    // Decimal integer; 0 when the text is not one.
    std::int64_t LongValue() const;
    // Decimal number in the invariant form ("1.5"); 0 when the text is not one.
    double DoubleValue() const;
};

// The remote configuration of the default app.
class RemoteConfig {
public:
    static RemoteConfig DefaultInstance() { return RemoteConfig(App::DefaultSdk()); }

    Task<void> SetDefaultsAsync(std::map<std::string, std::string> defaults) const;
    // Never fails; an unreachable service leaves the last activated values.
    Task<void> FetchAsync(std::chrono::milliseconds maxCacheAge) const;
    Task<bool> ActivateAsync() const;
    ConfigValue GetValue(const std::string& key) const {
        return ConfigValue{sdk_ ? sdk_->GetConfigValue(key) : std::nullopt};
    }

private:
    explicit RemoteConfig(std::shared_ptr<BackendSdk> sdk) : sdk_(std::move(sdk)) {}
    std::shared_ptr<BackendSdk> sdk_;
};

// Analytics events of the current user, sent through the default app.
class Analytics {
public:
    static void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters = {});
};

}  // namespace engine::backend

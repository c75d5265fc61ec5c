#pragma once
#include "engine/async/Task.h"

#include <nlohmann/json.hpp>

#include "engine/core/OrderedJson.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::backend {

// Outcome of the start-up check of the back end's prerequisites.
enum class DependencyStatus {
    Available,
    UnavailableNoService,  // no address or transport configured
    UnavailableStorage,    // the credentials folder cannot be written
};
std::string_view DependencyStatusName(DependencyStatus status);

struct UserMetadata {
    std::uint64_t creationTimestamp = 0;    // ms since 1970
    std::uint64_t lastSignInTimestamp = 0;  // ms since 1970
};

// The signed-in anonymous user (the token stays inside the SDK).
struct AuthUser {
    std::string userId;
    UserMetadata metadata;
};

struct AnalyticsParameter {
    std::string name;
    std::string value;
};

// The operations the game asks of its back end. Every awaited call completes on the main thread,
// on a later frame, never inside the call. Function failures arrive as BackendError.
class BackendSdk {
public:
    virtual ~BackendSdk() = default;

    virtual Task<DependencyStatus> CheckAndFixDependencies() = 0;

    // The user held from this or an earlier run; none while nobody is signed in.
    virtual std::optional<AuthUser> CurrentUser() const = 0;
    // Creates a new anonymous user and makes it the current one; none when that failed.
    virtual Task<std::optional<AuthUser>> SignInAnonymously() = 0;
    virtual void SignOut() = 0;

    // Calls a callable function; the result is the function's data. `data` is read before the
    // call returns (the caller may change or drop it afterwards).
    virtual Task<engine::OrderedJson> CallFunction(std::string region, std::string name,
                                                      const engine::OrderedJson& data) = 0;

    virtual Task<void> SetConfigDefaults(std::map<std::string, std::string> defaults) = 0;
    // Never fails: when the service cannot be reached the last activated values stay.
    virtual Task<void> FetchConfig(std::chrono::milliseconds maxCacheAge) = 0;
    // Makes the fetched values the active ones; true when they changed anything.
    virtual Task<bool> ActivateConfig() = 0;
    // The active value, else the default, else none.
    virtual std::optional<std::string> GetConfigValue(const std::string& key) const = 0;

    // Sends one analytics event of the current user (nothing comes back).
    virtual void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) = 0;
};

}  // namespace engine::backend

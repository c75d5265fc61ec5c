#pragma once
#include "engine/backend/BackendSdk.h"
#include "engine/backend/Credentials.h"
#include "engine/backend/Transport.h"
#include "engine/backend/WorkQueue.h"

#include <functional>
#include <memory>
#include <mutex>

namespace engine::backend {

// Growing delay between attempts while the service does not answer at all.
struct RetryPolicy {
    std::chrono::milliseconds initialDelay{200};
    std::chrono::milliseconds maxDelay{5000};
    int maxAttempts = 0;  // 0: keep trying until it answers (or the client shuts down)
};

struct ClientOptions {
    std::unique_ptr<Transport> transport;
    // Where the current user is kept between runs (mode 0600); empty keeps it in memory only.
    std::string credentialsPath;
    // Where the last activated configuration is kept between runs; empty keeps it in memory only.
    std::string configCachePath;
    // Eight attempts over about 16 s: a sign-in against a service that never answers ends, so
    // the game can offer to try again.
    RetryPolicy signInRetry{std::chrono::milliseconds(200), std::chrono::milliseconds(5000), 8};
    RetryPolicy callRetry{std::chrono::milliseconds(200), std::chrono::milliseconds(5000), 8};
    // Test hook for the waits between attempts; returns false to give up. Default: a real wait
    // that ends early when the client shuts down.
    std::function<bool(std::chrono::milliseconds)> sleep;
};

// The back-end SDK over a transport. Network work runs on one worker thread, strictly first in,
// first out with one request in flight, so saves reach the service in the order they were made.
// Completions are delivered on the main thread through the main-thread queue.
class BackendClient final : public BackendSdk {
public:
    explicit BackendClient(ClientOptions options);
    ~BackendClient() override;  // waiting calls fail with Cancelled

    // Fails waiting calls with Cancelled and closes the connection; later calls fail at once.
    // Others may still hold the client (as the default app) after this.
    void Shutdown();

    Task<DependencyStatus> CheckAndFixDependencies() override;
    std::optional<AuthUser> CurrentUser() const override;
    Task<std::optional<AuthUser>> SignInAnonymously() override;
    void SignOut() override;
    Task<engine::OrderedJson> CallFunction(std::string region, std::string name, const engine::OrderedJson& data) override;
    Task<void> SetConfigDefaults(std::map<std::string, std::string> defaults) override;
    Task<void> FetchConfig(std::chrono::milliseconds maxCacheAge) override;
    Task<bool> ActivateConfig() override;
    std::optional<std::string> GetConfigValue(const std::string& key) const override;
    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) override;

private:
    // Sends with retries while the service gives no reply at all; the last reply otherwise.
    TransportReply SendWithRetry(const std::string& method, const std::string& path, const std::string& bearer,
                                 const std::string& body, const RetryPolicy& policy, const char* what);
    bool Sleep(std::chrono::milliseconds delay);
    std::optional<std::string> Token() const;
    void LoadConfigCache();
    void SaveConfigCache(const std::map<std::string, std::string>& values) const;

    ClientOptions options_;
    CredentialsFile credentials_;
    mutable std::mutex mutex_;
    std::optional<Credentials> user_;
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;
    std::int64_t lastFetchMs_ = -1;
    // Declared last: destroyed first, so its jobs never outlive the members they use.
    std::unique_ptr<WorkQueue> queue_;
};

// Turns a service reply into the result member of its body, or throws BackendError.
engine::OrderedJson ReadServiceReply(const TransportReply& reply, const char* what);
// The new user of an anonymous sign-in reply; none when a member is missing or of a wrong type,
// the user id is empty or the token is not one the service issues.
std::optional<Credentials> ReadSignInReply(const engine::OrderedJson& body);
// Configuration values by key: texts as they are, other plain values as their JSON text;
// nulls, arrays and objects are left out.
std::map<std::string, std::string> ReadConfigValues(const engine::OrderedJson& values);

}  // namespace engine::backend

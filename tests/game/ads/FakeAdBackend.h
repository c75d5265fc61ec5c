#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/App.h"
#include "engine/backend/BackendSdk.h"

namespace AdTest {

// A back end with a fixed current user that records the analytics events it is sent.
class FakeAdBackend : public engine::backend::BackendSdk {
public:
    struct Event {
        std::string name;
        std::vector<engine::backend::AnalyticsParameter> parameters;
        std::string Param(const std::string& key) const {
            for (const auto& p : parameters)
                if (p.name == key) return p.value;
            return "<missing>";
        }
    };

    std::optional<engine::backend::AuthUser> user;
    std::vector<Event> events;

    engine::Task<engine::backend::DependencyStatus> CheckAndFixDependencies() override {
        return Ready(engine::backend::DependencyStatus::Available);
    }
    std::optional<engine::backend::AuthUser> CurrentUser() const override { return user; }
    engine::Task<std::optional<engine::backend::AuthUser>> SignInAnonymously() override { return Ready(user); }
    void SignOut() override { user.reset(); }
    engine::Task<nlohmann::ordered_json> CallFunction(std::string, std::string, nlohmann::ordered_json) override {
        return Ready(nlohmann::ordered_json::object());
    }
    engine::Task<void> SetConfigDefaults(std::map<std::string, std::string>) override { return ReadyVoid(); }
    engine::Task<void> FetchConfig(std::chrono::milliseconds) override { return ReadyVoid(); }
    engine::Task<bool> ActivateConfig() override { return Ready(false); }
    std::optional<std::string> GetConfigValue(const std::string&) const override { return std::nullopt; }
    void LogEvent(std::string name, std::vector<engine::backend::AnalyticsParameter> parameters) override {
        events.push_back({std::move(name), std::move(parameters)});
    }

private:
    template <class T>
    static engine::Task<T> Ready(T value) {
        engine::TaskCompletionSource<T> source;
        source.SetResult(std::move(value));
        return source.GetTask();
    }
    static engine::Task<void> ReadyVoid() {
        engine::TaskCompletionSource<void> source;
        source.SetResult();
        return source.GetTask();
    }
};

}  // namespace AdTest

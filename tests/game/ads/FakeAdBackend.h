/*
 * Stands in for the online back end in ad tests, answering from memory with tasks that are already
 * complete, so no test waits on a network. The test sets the user beforehand and afterwards reads
 * the events in the order they were logged.
 */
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
        // Returns the first parameter with that name. The marker text keeps an absent parameter
        // distinct from one sent with an empty value.
        std::string Param(const std::string& key) const {
            for (const auto& p : parameters)
                if (p.name == key) return p.value;
            return "<missing>";
        }
    };

    // Empty means nobody is signed in, which is the state until a test assigns a user.
    std::optional<engine::backend::AuthUser> user;
    std::vector<Event> events;

    engine::Task<engine::backend::DependencyStatus> CheckAndFixDependencies() override {
        return engine::CompletedTask(engine::backend::DependencyStatus::Available);
    }
    std::optional<engine::backend::AuthUser> CurrentUser() const override { return user; }
    // Creates no user: it hands back whatever is set, so after SignOut the result is empty.
    engine::Task<std::optional<engine::backend::AuthUser>> SignInAnonymously() override {
        return engine::CompletedTask(user);
    }
    void SignOut() override { user.reset(); }
    engine::Task<engine::OrderedJson> CallFunction(std::string, std::string, const engine::OrderedJson&) override {
        return engine::CompletedTask(engine::OrderedJson::object());
    }
    engine::Task<void> SetConfigDefaults(std::map<std::string, std::string>) override { return engine::CompletedTask(); }
    engine::Task<void> FetchConfig(std::chrono::milliseconds) override { return engine::CompletedTask(); }
    // Reports that nothing was activated, in line with GetConfigValue, which has no value for any
    // key.
    engine::Task<bool> ActivateConfig() override { return engine::CompletedTask(false); }
    std::optional<std::string> GetConfigValue(const std::string&) const override { return std::nullopt; }
    void LogEvent(std::string name, std::vector<engine::backend::AnalyticsParameter> parameters) override {
        events.push_back({std::move(name), std::move(parameters)});
    }
};

}  // namespace AdTest

/*
 * Lets online tests run against scripted answers instead of a live service. InstalledBackend makes
 * a ScriptedBackend the default SDK; the test fills its public fields, and each request is noted
 * in the journal and completes its task from those fields. Function calls go through the handler
 * by way of Answer, either at once or, while holdCalls is set, when ReleaseHeld runs. Config
 * values move from remote to active on activation, with the defaults behind them.
 */
#pragma once
// A back-end SDK whose answers the test scripts; every completion still goes through the
// main-thread queue like the real one. Records what the game asked, in order.
#include "engine/backend/App.h"
#include "engine/backend/BackendSdk.h"
#include "engine/backend/ErrorCode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace online_test {

using ojson = engine::OrderedJson;
using engine::backend::AnalyticsParameter;
using engine::backend::AuthUser;
using engine::backend::DependencyStatus;

struct SentEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class ScriptedBackend final : public engine::backend::BackendSdk {
public:
    DependencyStatus status = DependencyStatus::Available;
    std::optional<AuthUser> current;      // the user held from an earlier run
    std::optional<AuthUser> signInUser;   // what the anonymous sign-in gives
    std::map<std::string, std::string> remote;  // what a fetch brings
    // Answers a function call (may throw); default: an empty successful record.
    std::function<ojson(const std::string& name, const ojson& data)> handler = [](const std::string&, const ojson&) {
        // The photo list is present although empty, because GetMeDto::FromJson throws on an ok
        // reply whose user has none.
        return ojson::parse(R"({"Ok":true,"User":{"PhotoList":[],"Currency":{"101":0,"102":0,"103":0}}})");
    };

    std::vector<std::string> journal;  // "dependencies", "signIn", "call:getMe", "event:Account_Login"
    std::vector<SentEvent> events;
    // One entry per function call in call order, added even when the call is held.
    std::vector<ojson> callData;

    engine::Task<DependencyStatus> CheckAndFixDependencies() override {
        journal.push_back("dependencies");
        engine::TaskCompletionSource<DependencyStatus> s;
        s.SetResult(status);
        return s.GetTask();
    }
    std::optional<AuthUser> CurrentUser() const override { return current; }
    engine::Task<std::optional<AuthUser>> SignInAnonymously() override {
        journal.push_back("signIn");
        // A sign-in that gives no user leaves the current one in place and completes with an empty
        // value, not with an exception.
        if (signInUser) current = signInUser;
        engine::TaskCompletionSource<std::optional<AuthUser>> s;
        s.SetResult(signInUser);
        return s.GetTask();
    }
    void SignOut() override {
        journal.push_back("signOut");
        current.reset();
    }
    engine::Task<ojson> CallFunction(std::string region, std::string name, const ojson& data) override {
        journal.push_back("call:" + name);
        callData.push_back(data);
        engine::TaskCompletionSource<ojson> s;
        // The call is already in the journal at this point, so a test can see that it was made
        // while it is still unanswered.
        if (holdCalls) {
            // The stored copy of the source has to complete the same task that is returned here.
            held.push_back({s, region, name, data});
            return s.GetTask();
        }
        Answer(s, region, name, data);
        return s.GetTask();
    }
    // While set, calls wait unanswered until ReleaseHeld (a service that does not answer yet).
    bool holdCalls = false;
    void ReleaseHeld() {
        // The list is moved out first because a handler may make another call while holdCalls is
        // still set, and growing the vector during the loop would invalidate it. Such a call waits
        // for the next release; this method does not clear holdCalls.
        auto calls = std::move(held);
        held.clear();
        for (auto& call : calls) Answer(call.source, call.region, call.name, call.data);
    }
    engine::Task<void> SetConfigDefaults(std::map<std::string, std::string> d) override {
        journal.push_back("defaults");
        defaults = std::move(d);
        return engine::CompletedTask();
    }
    engine::Task<void> FetchConfig(std::chrono::milliseconds) override {
        journal.push_back("fetch");
        return engine::CompletedTask();
    }
    engine::Task<bool> ActivateConfig() override {
        journal.push_back("activate");
        // Fetched values become readable only here, so a fetch without activation changes nothing.
        // The whole map is replaced, which drops keys no longer in remote.
        active = remote;
        engine::TaskCompletionSource<bool> s;
        s.SetResult(true);
        return s.GetTask();
    }
    std::optional<std::string> GetConfigValue(const std::string& key) const override {
        // Activated values win over defaults; a key in neither map gives no value.
        if (auto it = active.find(key); it != active.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return std::nullopt;
    }
    void LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) override {
        // The journal entry has to come first, since the next line moves the name away.
        journal.push_back("event:" + name);
        events.push_back({std::move(name), std::move(parameters)});
    }

    std::map<std::string, std::string> defaults, active;

private:
    struct HeldCall {
        engine::TaskCompletionSource<ojson> source;
        std::string region, name;
        ojson data;
    };
    void Answer(engine::TaskCompletionSource<ojson>& s, const std::string& region, const std::string& name,
                const ojson& data) {
        try {
            // Thrown inside the try, so a wrong region reaches the game as a failed task, just
            // like an exception from the handler, and not as a throw out of the call.
            if (region != "asia-northeast3") throw engine::backend::BackendError(engine::backend::ErrorCode::NotFound, "region");
            s.SetResult(handler(name, data));
        } catch (...) {
            s.SetException(std::current_exception());
        }
    }
    std::vector<HeldCall> held;
};

// Installs a scripted SDK as the default app for the test's lifetime.
struct InstalledBackend {
    std::shared_ptr<ScriptedBackend> sdk = std::make_shared<ScriptedBackend>();
    InstalledBackend() { engine::backend::App::SetDefaultSdk(sdk); }
    // Unregisters the SDK so that a later test does not find this one's answers.
    ~InstalledBackend() { engine::backend::App::SetDefaultSdk(nullptr); }
    ScriptedBackend* operator->() { return sdk.get(); }
};

}  // namespace online_test

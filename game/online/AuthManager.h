#pragma once
#include "engine/async/Task.h"
#include "engine/backend/Auth.h"
#include "engine/backend/RemoteConfig.h"
#include "framework/patterns/Singleton.h"
#include "game/online/GetMeDto.h"
#include "game/online/UserDto.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The game's link to its back end: starts the SDK, signs the player in anonymously, holds the
// server record (`Me`) and writes it back, reads the remote minimum version. Failures go to the
// engine's log only; nothing is shown to the player from here.
class AuthManager : public Parvell::Core::Singleton<AuthManager> {
public:
    static constexpr const char* LAST_LOGIN_TIME_KEY = "LastLoginAnalyticsTime";
    static constexpr const char* REGION = "asia-northeast3";

    // The last reply of "getMe" or "updateMe"; null until the first one and after SignOut.
    const std::shared_ptr<GetMeDto>& Me() const { return _me; }
    // The `Ok` flag of the last reply.
    bool IsLogin() const { return _isLogin; }
    // The signed-in back-end user; none while nobody is signed in.
    std::optional<engine::backend::AuthUser> CurrentAuthUser() const;
    bool IsBackendInitialized() const { return isInitialized; }

    engine::Task<void> InitializeBackendAsync();
    engine::Task<bool> SignInAsGuest();
    engine::Task<bool> GetMe();
    // Sends the record; false (logged, `Me` unchanged) when the call or its reply fails.
    engine::Task<bool> UpdateMe(UserDto userDto);
    // Starts GetMe without waiting; logs when it has ended.
    void CallGetMe();
    engine::Task<nlohmann::ordered_json> GetHttpsCall(std::string functionName, nlohmann::ordered_json data);
    // Sends Account_Login at most once per local calendar day.
    void AnalyticsLogin();
    void SignOut();
    // Puts the user id on the clipboard; nothing while nobody is signed in.
    void CopyUid();

    std::string GetStringValue(const std::string& key, const std::string& defaultValue) const;
    bool GetBoolValue(const std::string& key, bool defaultValue) const;
    std::int64_t GetLongValue(const std::string& key, std::int64_t defaultValue) const;
    double GetDoubleValue(const std::string& key, double defaultValue) const;

    // The installed version is at least the remote minimum "googleVersion" (default "1.0.0").
    bool CheckVersion() const;
    // 1, 0 or -1 comparing dot-separated integers part by part; a part that is not a number
    // counts as 0, a missing one as 0. Never throws.
    static int CompareVersions(std::string_view version1, std::string_view version2);

    // The "updateMe" data: "photoList", "currency", "maxScore", "maxFever", "gamePlayCount".
    static nlohmann::ordered_json BuildUpdateMeRequest(const UserDto& userDto);
    // Local date and time as stored under LAST_LOGIN_TIME_KEY: "yyyy-MM-ddTHH:mm:ss".
    static std::string FormatLoginTime(std::int64_t utcMs);
    // The stored text back, normalised; empty when it is not that form.
    static std::string ParseLoginTime(const std::string& text);

protected:
    void Start() override;

private:
    engine::Task<void> StartUp();
    engine::Task<void> CallGetMeAsync();
    // Calls a function that answers with the record; a reply replaces the held one. False (and
    // a log line) on failure.
    engine::Task<bool> CallRecordFunction(std::string name, nlohmann::ordered_json data, std::string label);
    engine::Task<void> WaitRealtime(float seconds);

    std::optional<engine::backend::App> app;
    std::optional<engine::backend::Auth> auth;
    std::optional<engine::backend::Functions> functions;
    std::optional<engine::backend::RemoteConfig> remoteConfig;
    std::shared_ptr<GetMeDto> _me;
    bool _isLogin = false;
    bool isInitialized = false;
    // Local date and time of the last login event as FormatLoginTime writes it; empty = never.
    std::string _lastLoginAnalyticsTime;
};

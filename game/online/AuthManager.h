#pragma once
#include "engine/async/Task.h"
#include "engine/backend/Auth.h"
#include "engine/backend/RemoteConfig.h"
#include "engine/routine/Routine.h"
#include "framework/patterns/Singleton.h"
#include "game/online/GetMeDto.h"
#include "game/online/UserDto.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// How a call of "getMe" or "updateMe" ended.
enum class RecordCallResult {
    Ok,            // carried out; `Me` is the reply
    NotOk,         // the server answered with Ok false
    Unreachable,   // no answer, or the service could not carry it out now
    Unauthorised,  // the server does not know this account (credentials revoked or unknown)
    Refused,       // the server refused the data it was sent
    Unreadable,    // an answer the game cannot read
};

// Where the start-up sign-in stands: running, done, or failed and waiting for the player.
enum class SignInState { Pending, SignedIn, Failed };
// Why the start-up sign-in failed.
enum class SignInFailure {
    None,
    Unavailable,  // the back end did not start or answer, or gave no user
    Rejected,     // the server does not accept this device's account
};

// The game's link to its back end: starts the SDK, signs the player in anonymously, holds the
// server record (`Me`) and writes it back, reads the remote minimum version. Failures go to the
// engine's log; the start-up's outcome is kept (SignInStatus) for the title scene to show.
class AuthManager : public Parvell::Core::Singleton<AuthManager> {
public:
    static constexpr const char* LAST_LOGIN_TIME_KEY = "LastLoginAnalyticsTime";
    static constexpr const char* REGION = "asia-northeast3";
    // The start-up sign-in gives up waiting once this many seconds have gone by both on the
    // frame clock (unscaled, each frame counting SIGN_IN_LONGEST_FRAME at most, so a stall or a
    // paused app does not use the wait up at once) and on the wall clock (engine::Clock, so
    // frames run faster than real time do not either): whatever holds it up, the title then
    // offers to try again. An answer that comes later still counts.
    static constexpr float SIGN_IN_GIVE_UP_SECONDS = 30.0f;
    static constexpr float SIGN_IN_LONGEST_FRAME = 0.1f;

    // The last reply of "getMe" or "updateMe"; null until the first one and after SignOut.
    const std::shared_ptr<GetMeDto>& Me() const { return _me; }
    // The `Ok` flag of the last reply.
    bool IsLogin() const { return _isLogin; }
    // The signed-in back-end user; none while nobody is signed in.
    std::optional<engine::backend::AuthUser> CurrentAuthUser() const;
    bool IsBackendInitialized() const { return isInitialized; }

    // The start-up sign-in's state, and why it failed (None unless Failed).
    SignInState SignInStatus() const { return _signInState; }
    SignInFailure LastSignInFailure() const { return _signInFailure; }
    // After a failed start-up: starts the back end (when it had not started) and signs in again,
    // with a new time limit. When the sign-in given up on is still waiting for its answer, that
    // answer is awaited instead (and a failure then tries afresh), so only one runs at a time.
    // Does nothing unless the start-up failed.
    void RetrySignIn();
    // After the server rejected this device's account: forgets it (SignOut) and signs in as a
    // new player. Does nothing unless the start-up failed.
    void StartOver();

    engine::Task<void> InitializeBackendAsync();
    engine::Task<bool> SignInAsGuest();
    engine::Task<bool> GetMe();
    // Sends the record; false (logged, `Me` unchanged) when the call or its reply fails.
    engine::Task<bool> UpdateMe(UserDto userDto);
    // UpdateMe with how the call ended, so a caller can tell a refusal from an outage;
    // `userDto` is read before this returns.
    engine::Task<RecordCallResult> SendRecord(const UserDto& userDto);
    // Starts GetMe without waiting; logs when it has ended.
    void CallGetMe();
    // `data` is read before the call returns.
    engine::Task<engine::OrderedJson> GetHttpsCall(std::string functionName, const engine::OrderedJson& data);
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
    static engine::OrderedJson BuildUpdateMeRequest(const UserDto& userDto);
    // Local date and time as stored under LAST_LOGIN_TIME_KEY: "yyyy-MM-ddTHH:mm:ss".
    static std::string FormatLoginTime(std::int64_t utcMs);
    // The stored text back in that form (the older blank-separated form too); empty otherwise.
    static std::string ParseLoginTime(const std::string& text);

protected:
    void Start() override;

private:
    engine::Task<void> StartUp();
    engine::Task<void> CallGetMeAsync();
    // Starts the back end when it has not started, signs in, and keeps the outcome.
    engine::Task<void> RunSignIn();
    // Gives up on the sign-in `attempt` once its time is up, if it is still the one waited for.
    engine::Routine SignInDeadline(int attempt);
    void StartSignInDeadline();
    void FailSignIn(SignInFailure failure, const char* why);
    // Calls a function that answers with the record; a reply replaces the held one. A failure
    // is logged. `data` is read before this returns (before its first wait) and never after.
    engine::Task<RecordCallResult> CallRecordFunction(std::string name, const engine::OrderedJson& data, std::string label);
    engine::Task<void> WaitRealtime(float seconds);

    std::optional<engine::backend::App> app;
    std::optional<engine::backend::Auth> auth;
    std::optional<engine::backend::Functions> functions;
    std::optional<engine::backend::RemoteConfig> remoteConfig;
    std::shared_ptr<GetMeDto> _me;
    bool _isLogin = false;
    bool isInitialized = false;
    SignInState _signInState = SignInState::Pending;
    SignInFailure _signInFailure = SignInFailure::None;
    // The sign-in's time limit now running (a new one at every try), and whether a sign-in is
    // still waiting for its answer (after its limit too) or the player asked to try again then.
    int _signInAttempt = 0;
    bool _signInRunning = false;
    bool _retryWhenDone = false;
    // How the last getMe of the sign-in ended (an unauthorised one means a rejected account).
    RecordCallResult _lastGetMeResult = RecordCallResult::Ok;
    // Local date and time of the last login event as FormatLoginTime writes it; empty = never.
    std::string _lastLoginAnalyticsTime;
};

/*
 * Signs the player in as a guest, holds the record from the latest reply and reads remote
 * settings. Start leads through StartUp to RunSignIn, which initialises the back end, signs in and
 * fetches the record, while a deadline routine beside it may declare failure first. The two meet
 * in _signInState, _signInRunning, _signInAttempt and _retryWhenDone. Fetching and saving the
 * record share CallRecordFunction, so a reply to either replaces _me. Coroutines that touch
 * members after an await hold `self` and test it first, because the component may be gone by then.
 */
#include "game/online/AuthManager.h"

#include <utility>

#include "engine/backend/ErrorCode.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/settings/SettingsStore.h"
#include "game/online/AnalyticsManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <ctime>
#include <typeinfo>
#include <vector>

namespace {

using ojson = engine::OrderedJson;
using Parvell::Manager::AnalyticsLogType;
using Parvell::Manager::AnalyticsManager;

// "engine::backend::BackendError" for the error's dynamic type.
std::string FullTypeName(const std::exception& e) {
    int status = 0;
    // With a null buffer the demangler allocates the result with malloc, so it must be freed here;
    // freeing null after a failure does nothing. On failure the mangled name is used.
    char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : typeid(e).name();
    std::free(name);
    return out;
}

std::string ShortTypeName(const std::exception& e) {
    const std::string full = FullTypeName(e);
    // "engine::backend::BackendError" becomes "BackendError"; a name without a namespace is
    // returned whole.
    const auto colons = full.rfind("::");
    return colons == std::string::npos ? full : full.substr(colons + 2);
}

// C++ errors carry no stack trace; the texts keep their place so the log reads the same.
std::string CallFailureText(const char* function, const std::exception& e) {
    return std::string(function) + " 호출 실패:\n에러 타입: " + FullTypeName(e) + "\n메시지: " + e.what() +
           "\n스택 트레이스: \n소스: lumaro";
}

// What a failed call's error says about trying again.
RecordCallResult ResultOf(engine::backend::ErrorCode code) {
    using engine::backend::ErrorCode;
    // RunSignIn reports Unauthorised as a rejected account and other failures as an unavailable
    // back end. Codes not listed fall to Unreachable, among them the Unavailable that GetHttpsCall
    // raises itself.
    switch (code) {
        case ErrorCode::Unauthenticated:
        case ErrorCode::PermissionDenied: return RecordCallResult::Unauthorised;
        case ErrorCode::InvalidArgument:
        case ErrorCode::NotFound: return RecordCallResult::Refused;
        default: return RecordCallResult::Unreachable;
    }
}

engine::Routine DelayRoutine(float seconds, engine::TaskCompletionSource<void> done) {
    co_yield engine::WaitForSecondsRealtime{seconds};
    done.SetResult();
}

// One dot-separated part as an integer; not a number gives 0, too large saturates.
long long VersionPart(std::string_view part) {
    long long value = 0;
    const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // This error means digits were read, so the part is not empty and front() is valid. The test
    // below also turns a part with trailing text, such as "3b", into 0.
    if (ec == std::errc::result_out_of_range) return part.front() == '-' ? LLONG_MIN : LLONG_MAX;
    if (ec != std::errc() || end != part.data() + part.size()) return 0;
    return value;
}

// Keeps empty parts: "1..2" gives "1", "" and "2", and an empty text gives one empty part. The
// views point into `text`, which must outlive them.
std::vector<std::string_view> SplitDots(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto dot = text.find('.', start);
        parts.push_back(text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

void AuthManager::Start() {
    Singleton<AuthManager>::Start();
    StartUp();
}

engine::Task<void> AuthManager::StartUp() {
    auto self = Self<AuthManager>();
    const std::string stored = engine::Settings::GetString(LAST_LOGIN_TIME_KEY, "");
    // A text that is not ours counts as never sent, so today's login event goes out again.
    _lastLoginAnalyticsTime = stored.empty() ? std::string() : ParseLoginTime(stored);

    // The stored time has to be loaded before this. The first getMe passes through AnalyticsLogin,
    // which would send today's login event again if it found the time empty.
    co_await RunSignIn();
}

// Runs one whole attempt. Two must not overlap, so the callers check _signInRunning first, and the
// restart further down happens only after that flag is cleared.
engine::Task<void> AuthManager::RunSignIn() {
    auto self = Self<AuthManager>();
    _signInState = SignInState::Pending;
    _signInFailure = SignInFailure::None;
    // An attempt that fails before reaching getMe must not inherit a rejection from the previous
    // one; with Ok here it is reported as Unavailable.
    _lastGetMeResult = RecordCallResult::Ok;
    _signInRunning = true;
    StartSignInDeadline();
    // A back end that was set up once is kept, so a retry goes straight to the sign-in.
    if (!isInitialized) {
        co_await InitializeBackendAsync();
        if (!self) co_return;
    }
    bool signedIn = false;
    if (isInitialized) {
        signedIn = co_await SignInAsGuest();
        if (!self) co_return;
    }
    _signInRunning = false;
    if (signedIn) {
        // Also after the time limit: a late answer still lets the game go on.
        _signInState = SignInState::SignedIn;
        _signInFailure = SignInFailure::None;
        co_return;
    }
    if (_retryWhenDone) {
        // The player asked again while this one was still waiting: a fresh try, not a failure.
        _retryWhenDone = false;
        // This raises the attempt number again, which retires the deadline that RetrySignIn
        // started for the wait.
        RunSignIn();
        co_return;
    }
    // Nothing goes on without the record: the title scene tells the player and offers a retry.
    if (_signInState == SignInState::Failed) co_return;  // the time limit already said so
    FailSignIn(_lastGetMeResult == RecordCallResult::Unauthorised ? SignInFailure::Rejected : SignInFailure::Unavailable,
               _lastGetMeResult == RecordCallResult::Unauthorised ? "the server rejects this account"
                                                                  : "the back end is not available");
}

void AuthManager::StartSignInDeadline() {
    // Raising the number ends older deadline routines: each compares its own number on its next
    // frame and stops.
    const int attempt = ++_signInAttempt;
    StartRoutine(SignInDeadline(attempt));
}

// Gives up only when two measures both reach the limit. Summed frame time, with each frame capped,
// keeps one long stall from using up the wait, and the wall clock must agree that the time has
// really passed. A clock set forward satisfies only the second test.
engine::Routine AuthManager::SignInDeadline(int attempt) {
    float waited = 0;
    std::int64_t since = engine::Clock::UtcNowMs();
    const auto limitMs = static_cast<std::int64_t>(SIGN_IN_GIVE_UP_SECONDS * 1000);
    for (;;) {
        co_yield engine::NextFrame{};
        // Signed in or failed already: nothing is left to time, and the frames are not counted on.
        if (attempt != _signInAttempt || _signInState != SignInState::Pending) co_return;
        waited += std::min(engine::Time::UnscaledDeltaTime(), SIGN_IN_LONGEST_FRAME);
        const std::int64_t now = engine::Clock::UtcNowMs();
        // Only the wall-clock part starts again; the frame time already summed is kept.
        if (now < since) since = now;  // the wall clock was set back: count from now
        if (waited >= SIGN_IN_GIVE_UP_SECONDS && now - since >= limitMs) break;
    }
    // The retry's own limit has run out too. When the outstanding call ends without success,
    // RunSignIn then finds Failed and stops instead of starting another attempt unasked.
    _retryWhenDone = false;
    FailSignIn(SignInFailure::Unavailable, "the back end did not answer in time");
}

// Leaves _signInRunning alone, since the call may still be outstanding; a late success can still
// change Failed to SignedIn.
void AuthManager::FailSignIn(SignInFailure failure, const char* why) {
    _signInState = SignInState::Failed;
    _signInFailure = failure;
    engine::Log::Warning(std::string("[AuthManager] sign-in failed (") + why + "); waiting for the player");
}

void AuthManager::RetrySignIn() {
    // Repeated requests do no harm, because the first one leaves Failed and later ones return
    // here.
    if (_signInState != SignInState::Failed) return;
    if (_signInRunning) {
        // The sign-in given up on still waits for its answer: wait for it, under a new limit.
        _signInState = SignInState::Pending;
        _signInFailure = SignInFailure::None;
        // If the outstanding call succeeds after all, the player is signed in and no new attempt
        // is made; if it fails, RunSignIn starts one.
        _retryWhenDone = true;
        StartSignInDeadline();
        return;
    }
    RunSignIn();
}

void AuthManager::StartOver() {
    // Refused while a call is outstanding, so the account is not signed out underneath a running
    // attempt.
    if (_signInState != SignInState::Failed || _signInRunning) return;
    // Without a current user, SignInAsGuest takes the anonymous sign-in path rather than reusing
    // the rejected account.
    SignOut();
    RunSignIn();
}

engine::Task<void> AuthManager::InitializeBackendAsync() {
    auto self = Self<AuthManager>();
    try {
        const auto status = co_await engine::backend::App::CheckAndFixDependenciesAsync();
        if (!self) co_return;
        if (status != engine::backend::DependencyStatus::Available) {
            engine::Log::Error("Could not resolve all backend dependencies: " +
                               std::string(engine::backend::DependencyStatusName(status)));
            isInitialized = false;
            co_return;
        }
        app = engine::backend::App::DefaultInstance();
        auth = engine::backend::Auth::GetAuth(*app);
        functions = engine::backend::Functions::GetInstance(*app, REGION);
        remoteConfig = engine::backend::RemoteConfig::DefaultInstance();

        co_await remoteConfig->SetDefaultsAsync({});
        if (!self) co_return;
        co_await remoteConfig->FetchAsync(std::chrono::milliseconds(0));
        if (!self) co_return;
        co_await remoteConfig->ActivateAsync();
        if (!self) co_return;
        // Set only after the remote settings are active. An exception in any step above leaves it
        // false, and the next attempt repeats the whole sequence.
        isInitialized = true;
    } catch (const std::exception& e) {
        if (!self) co_return;
        engine::Log::Error(std::string("백엔드 초기화 중 오류가 발생했습니다: ") + e.what());
        isInitialized = false;
    }
}

engine::Task<bool> AuthManager::SignInAsGuest() {
    auto self = Self<AuthManager>();
    if (!isInitialized) {
        engine::Log::Error("백엔드가 아직 초기화되지 않았습니다.");
        co_return false;
    }
    try {
        // A user kept from an earlier session goes straight to the record, with no new sign-in and
        // no Account_Create event.
        if (auth->CurrentUser()) co_return co_await GetMe();

        const auto user = co_await auth->SignInAnonymouslyAsync();
        if (!self || !user) co_return false;

        // At most 5,000 ms from creation to this sign-in (and not before it): a new player.
        const std::uint64_t sinceCreation = user->metadata.lastSignInTimestamp - user->metadata.creationTimestamp;
        // The subtraction is unsigned, so a sign-in stamped 1 ms before creation wraps to a huge
        // number and does not count as new. A gap of 4000 does, 5001 does not.
        if (sinceCreation < 5001) {
            engine::Log::Info("이 사용자는 처음으로 로그인했습니다.");
            // The deadline keeps running through this pause, so it counts against the sign-in
            // limit.
            co_await WaitRealtime(3.0f);
            if (!self) co_return false;
            AnalyticsManager::Instance().AccountLog(AnalyticsLogType::Account_Create);
        }
        co_return co_await GetMe();
    } catch (const engine::backend::BackendError& e) {
        engine::Log::Error("백엔드 오류가 발생했습니다.\n에러 코드: " + std::to_string(e.CodeNumber()) +
                           "\n메시지: " + e.what() + "\n스택 트레이스: ");
    } catch (const std::exception& e) {
        engine::Log::Error("게스트 로그인 실패:\n타입: " + ShortTypeName(e) + "\n메시지: " + e.what() + "\n스택 트레이스: ");
    }
    co_return false;
}

engine::Task<bool> AuthManager::GetMe() {
    auto self = Self<AuthManager>();
    const RecordCallResult result = co_await CallRecordFunction("getMe", nullptr, "GetMe");
    if (!self) co_return false;
    // Kept for RunSignIn, which sees only true or false from SignInAsGuest and needs the reason
    // for a failure.
    _lastGetMeResult = result;
    co_return result == RecordCallResult::Ok;
}

engine::Task<bool> AuthManager::UpdateMe(UserDto userDto) {
    co_return co_await SendRecord(userDto) == RecordCallResult::Ok;
}

engine::Task<RecordCallResult> AuthManager::SendRecord(const UserDto& userDto) {
    // Failures are caught inside: a save is fire and forget, and the next one carries the whole
    // state again.
    return CallRecordFunction("updateMe", BuildUpdateMeRequest(userDto), "UpdateMe");
}

// `name` and `label` are copies because the coroutine can outlive the caller's strings. `data` is
// a reference, bound to a temporary by the callers here, so it must not be read once the first
// await has suspended.
engine::Task<RecordCallResult> AuthManager::CallRecordFunction(std::string name, const ojson& data, std::string label) {
    auto self = Self<AuthManager>();
    // Stays in force when something other than a back-end error is thrown, for example while the
    // reply is being turned into a record.
    RecordCallResult outcome = RecordCallResult::Unreadable;
    try {
        const ojson result = co_await GetHttpsCall(name, data);
        auto dto = std::make_shared<GetMeDto>(GetMeDto::FromJson(result));
        if (!self) co_return RecordCallResult::Unreachable;
        // Each reply replaces the held record.
        _me = dto;
        // A reply that is not Ok still becomes the held record, but clears the login flag and
        // returns NotOk.
        _isLogin = dto->Ok;
        co_return dto->Ok ? RecordCallResult::Ok : RecordCallResult::NotOk;
    } catch (const engine::backend::BackendError& e) {
        engine::Log::Error(CallFailureText(label.c_str(), e));
        outcome = ResultOf(e.Code());
    } catch (const std::exception& e) {
        engine::Log::Error(CallFailureText(label.c_str(), e));
    }
    co_return outcome;
}

void AuthManager::CallGetMe() { CallGetMeAsync(); }

engine::Task<void> AuthManager::CallGetMeAsync() {
    // The result is dropped: a failed call is logged in CallRecordFunction, and the line below is
    // written either way.
    co_await GetMe();
    engine::Log::Info("GetMe 호출 완료");
}

engine::Task<engine::OrderedJson> AuthManager::GetHttpsCall(std::string functionName, const engine::OrderedJson& data) {
    // Running this before every call means a session that passes midnight sends the new day's
    // login event with its next load or save.
    AnalyticsLogin();
    if (!functions) {
        engine::TaskCompletionSource<ojson> failed;
        // The error travels in the task rather than being thrown here, so it surfaces at the
        // caller's await and is handled like a failed call.
        failed.SetException(std::make_exception_ptr(
            engine::backend::BackendError(engine::backend::ErrorCode::Unavailable, "the back end is not initialised")));
        return failed.GetTask();
    }
    return functions->CallAsync(std::move(functionName), data);
}

void AuthManager::AnalyticsLogin() {
    const std::int64_t now = engine::Clock::UtcNowMs();
    // Once a local day: the stored text begins with the date of the last login event.
    if (!_lastLoginAnalyticsTime.empty() &&
        std::string_view(_lastLoginAnalyticsTime).substr(0, 10) == engine::Clock::LocalDate(now)) {
        return;
    }
    AnalyticsManager::Instance().AccountLog(AnalyticsLogType::Account_Login);
    _lastLoginAnalyticsTime = FormatLoginTime(now);
    engine::Settings::SetString(LAST_LOGIN_TIME_KEY, _lastLoginAnalyticsTime);
    // Written out at once so that a restart on the same day finds the date and sends no second
    // event.
    engine::Settings::Save();
}

void AuthManager::SignOut() {
    try {
        if (auth) auth->SignOut();
        _me = nullptr;
        // Removes every stored setting, the last login time included. If the sign-out above
        // throws, the record and the settings are both kept.
        engine::Settings::DeleteAll();
        engine::Settings::Save();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("로그아웃 실패: ") + e.what());
    }
}

void AuthManager::CopyUid() {
    if (auto user = CurrentAuthUser()) engine::Application::SetClipboard(user->userId);
}

std::optional<engine::backend::AuthUser> AuthManager::CurrentAuthUser() const {
    // Empty until InitializeBackendAsync has set `auth`, which callers treat as nobody signed in.
    return auth ? auth->CurrentUser() : std::nullopt;
}

// The default covers both remote settings that are not set up yet and a key without a value; the
// other typed getters follow the same pattern.
std::string AuthManager::GetStringValue(const std::string& key, const std::string& defaultValue) const {
    if (!remoteConfig) return defaultValue;
    const auto value = remoteConfig->GetValue(key);
    return value.HasValue() ? value.StringValue() : defaultValue;
}

bool AuthManager::GetBoolValue(const std::string& key, bool defaultValue) const {
    if (!remoteConfig) return defaultValue;
    const auto value = remoteConfig->GetValue(key);
    return value.HasValue() ? value.BoolValue() : defaultValue;
}

std::int64_t AuthManager::GetLongValue(const std::string& key, std::int64_t defaultValue) const {
    if (!remoteConfig) return defaultValue;
    const auto value = remoteConfig->GetValue(key);
    return value.HasValue() ? value.LongValue() : defaultValue;
}

double AuthManager::GetDoubleValue(const std::string& key, double defaultValue) const {
    if (!remoteConfig) return defaultValue;
    const auto value = remoteConfig->GetValue(key);
    return value.HasValue() ? value.DoubleValue() : defaultValue;
}

bool AuthManager::CheckVersion() const {
    const std::string minimum = GetStringValue("googleVersion", "1.0.0");
    // An equal version passes, and without a remote value the minimum is 1.0.0.
    return CompareVersions(engine::Application::Version(), minimum) >= 0;
}

int AuthManager::CompareVersions(std::string_view version1, std::string_view version2) {
    const auto a = SplitDots(version1);
    const auto b = SplitDots(version2);
    const std::size_t count = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Missing and empty parts count as 0, so "1.2" equals "1.2.0". Parts compare as numbers,
        // which puts "1.10" above "1.9".
        const long long x = i < a.size() && !a[i].empty() ? VersionPart(a[i]) : 0;
        const long long y = i < b.size() && !b[i].empty() ? VersionPart(b[i]) : 0;
        if (x > y) return 1;
        if (x < y) return -1;
    }
    return 0;
}

engine::OrderedJson AuthManager::BuildUpdateMeRequest(const UserDto& userDto) {
    // Every change of progress builds one; each member goes in at the end, in a fixed order.
    ojson photoList = ojson::array();
    // An unset list is sent as an empty array, and an unset currency below as an empty object, so
    // neither member is null or left out.
    if (userDto.PhotoList) {
        auto& ids = photoList.get_ref<ojson::array_t&>();
        ids.reserve(userDto.PhotoList->size());
        for (const std::int32_t id : *userDto.PhotoList) ids.emplace_back(id);
    }
    ojson currency = ojson::object();
    if (userDto.Currency) {
        auto& balances = currency.get_ref<ojson::object_t&>();
        balances.reserve(userDto.Currency->size());
        for (const auto& [key, balance] : *userDto.Currency) balances.emplace(key, ojson(balance));
    }
    ojson request = ojson::object();
    auto& members = request.get_ref<ojson::object_t&>();
    members.reserve(5);
    members.emplace("photoList", std::move(photoList));
    members.emplace("currency", std::move(currency));
    members.emplace("maxScore", ojson(userDto.MaxScore));
    members.emplace("maxFever", ojson(userDto.MaxFever));
    members.emplace("gamePlayCount", ojson(userDto.GamePlayCount));
    return request;
}

std::string AuthManager::FormatLoginTime(std::int64_t utcMs) {
    const std::int64_t localMs = utcMs + static_cast<std::int64_t>(engine::Clock::LocalOffsetMinutes()) * 60000;
    std::int64_t seconds = localMs / 1000;
    // Division rounds toward zero, so a time before 1970 with a remainder needs one second less:
    // -1500 ms gives -1, then -2.
    if (localMs % 1000 < 0) --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&t, &parts);  // already shifted to local time; no locale or zone database involved
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return text;
}

// Returns the time in the form FormatLoginTime writes, or an empty text for anything that does not
// fit.
std::string AuthManager::ParseLoginTime(const std::string& text) {
    int y, mo, d, h, mi, s, used = 0;
    // Older settings were stored with a blank between date and time; they read the same.
    if (text.size() != 19 || (text[10] != 'T' && text[10] != ' ')) return {};
    std::string iso = text;
    iso[10] = 'T';
    // %n is reached only when everything before it matched, and 19 then proves that the whole text
    // was used.
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 || used != 19) {
        return {};
    }
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it indexes kDays. The tests for negatives are needed because %2d
    // also accepts a sign.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 ||
        s < 0) {
        return {};
    }
    char normal[64];
    // sscanf skips blanks, so a month written " 5" gets this far. Writing it back as "05" gives
    // the ten-character date that AnalyticsLogin compares.
    std::snprintf(normal, sizeof normal, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
    return normal;
}

// Turns a frame routine into something a coroutine can await; the task completes when DelayRoutine
// sets its result.
engine::Task<void> AuthManager::WaitRealtime(float seconds) {
    engine::TaskCompletionSource<void> done;
    StartRoutine(DelayRoutine(seconds, done));
    return done.GetTask();
}

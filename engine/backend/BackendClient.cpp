/*
 * Carries sign-in, function calls, configuration and analytics to the service and keeps the user
 * and the configuration for later calls. A request is checked on the caller's thread and pushed to
 * queue_ as a job; the job sends it through SendWithRetry, judges the answer with ReadServiceReply
 * and completes the caller's task, if there is one. Callers and the worker share the user and the
 * configuration maps under mutex_, which is not held while a request is on its way. Fetched
 * configuration takes effect only through ActivateConfig.
 */
#include "engine/backend/BackendClient.h"

#include "engine/backend/ErrorCode.h"
#include "engine/core/Clock.h"
#include "engine/core/JsonInput.h"
#include "engine/base/Log.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::backend {
namespace {

using ojson = engine::OrderedJson;

// Region and function names go into the request path: letters, digits, '-' and '_' only.
bool IsPathSafeName(const std::string& name) {
    // The empty test is needed because all_of is true for an empty range. "save_game-2" passes;
    // "a/b" or "x?y" would change the path or add a query and is refused.
    if (name.empty() || name.size() > 64) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Puts the error into the task, so a refused call reports through its result and does not throw at
// the caller.
template <class T>
void Fail(TaskCompletionSource<T>& source, ErrorCode code, const std::string& message) {
    source.SetException(std::make_exception_ptr(BackendError(code, message)));
}

}  // namespace

// Returns the whole body object of a 200 reply; picking out a member such as "result" is left to
// the caller. Every other outcome throws: Unavailable when no reply came, the service's own code
// and message when the body has an error object, and otherwise Internal with the HTTP status.
engine::OrderedJson ReadServiceReply(const TransportReply& reply, const char* what) {
    if (!reply.reached) {
        throw BackendError(ErrorCode::Unavailable, std::string("the back end cannot be reached (") + reply.failure + ")");
    }
    ojson body = ParseJsonInput<ojson>(reply.body, std::string(what) + " reply");   // moved out, not copied
    if (reply.status == 200 && body.is_object()) return body;
    if (body.is_object() && body.contains("error") && body["error"].is_object()) {
        const ojson& error = body["error"];
        // A code that is absent or not an integer counts as 2. A message that is absent or not a
        // text is replaced by the status name of that code.
        const int code = error.contains("code") && error["code"].is_number_integer() ? error["code"].get<int>() : 2;
        const std::string message = error.contains("message") && error["message"].is_string()
                                        ? error["message"].get<std::string>()
                                        : std::string(ErrorStatusName(ErrorCodeFromNumber(code)));
        throw BackendError(ErrorCodeFromNumber(code), message);
    }
    throw BackendError(ErrorCode::Internal, std::string(what) + ": unreadable reply with HTTP status " +
                                                std::to_string(reply.status));
}

std::optional<Credentials> ReadSignInReply(const engine::OrderedJson& body) {
    // Both helpers test contains first, because operator[] on a const object must not be given an
    // absent key. A time of -1 or 1.5 is not stored as unsigned, so it makes the whole reply count
    // as no user.
    const auto text = [&](const char* name) { return body.contains(name) && body[name].is_string(); };
    const auto count = [&](const char* name) { return body.contains(name) && body[name].is_number_unsigned(); };
    if (!body.is_object() || !text("userId") || !text("token") || !count("createdMs") || !count("lastSignInMs"))
        return std::nullopt;
    Credentials c;
    c.userId = body["userId"].get<std::string>();
    c.token = body["token"].get<std::string>();
    // The same rule the credentials file is read with, so what is stored now loads next run.
    if (c.userId.empty() || !IsTokenText(c.token)) return std::nullopt;
    c.createdMs = body["createdMs"].get<std::uint64_t>();
    c.lastSignInMs = body["lastSignInMs"].get<std::uint64_t>();
    return c;
}

std::map<std::string, std::string> ReadConfigValues(const engine::OrderedJson& values) {
    std::map<std::string, std::string> out;
    // A configuration reply without "values" arrives here as null and gives an empty map.
    if (!values.is_object()) return out;
    for (const auto& [key, value] : values.items()) {
        // Texts are taken directly because dump would put quotes around them. For other plain
        // values dump is the wanted form: true becomes "true" and 30 becomes "30".
        if (value.is_string()) out[key] = value.get<std::string>();
        else if (!value.is_null() && !value.is_structured()) out[key] = value.dump();
    }
    return out;
}

// The saved user and the cached configuration are read before the queue exists, so no job can meet
// half-loaded state and no lock is needed here.
BackendClient::BackendClient(ClientOptions options)
    : options_(std::move(options)), credentials_(options_.credentialsPath) {
    if (!options_.credentialsPath.empty()) user_ = credentials_.Load();
    LoadConfigCache();
    queue_ = std::make_unique<WorkQueue>();
}

BackendClient::~BackendClient() { Shutdown(); }

// The destructor calls this again after an explicit Shutdown, so both steps must bear repeating.
// The queue stops first because a running job may still be inside the transport's Send. Sign-ins
// and function calls made later find no transport and fail with Unavailable.
void BackendClient::Shutdown() {
    queue_->Stop();
    // The worker is gone: nothing uses the transport any more. Closing it ends the keep-alive
    // connection, so a service stopping next need not wait for it to time out.
    options_.transport.reset();
}

// False tells SendWithRetry to give up. The queue's state is checked beside the hook's answer, so
// a shutdown ends the retries with a hook in place too.
bool BackendClient::Sleep(std::chrono::milliseconds delay) {
    if (options_.sleep) return options_.sleep(delay) && !queue_->Stopping();
    return queue_->SleepFor(delay);
}

// Returns a copy, which stays usable after the lock is released even if SignOut clears user_
// meanwhile.
std::optional<std::string> BackendClient::Token() const {
    std::lock_guard lock(mutex_);
    if (!user_) return std::nullopt;
    return user_->token;
}

// Only a missing answer is retried; a reply that arrived, even an HTTP error, goes back at once
// for ReadServiceReply to judge. This runs on the worker, so its waits hold up the jobs queued
// behind it.
TransportReply BackendClient::SendWithRetry(const std::string& method, const std::string& path,
                                            const std::string& bearer, const std::string& body,
                                            const RetryPolicy& policy, const char* what) {
    auto delay = policy.initialDelay;
    for (int attempt = 1;; ++attempt) {
        TransportReply reply = options_.transport->Send(method, path, bearer, body);
        if (reply.reached) return reply;
        // maxAttempts counts sends, not waits: with 1 the first failure returns without waiting,
        // and 0 switches the limit off.
        if (policy.maxAttempts > 0 && attempt >= policy.maxAttempts) return reply;
        Log::Warning(std::string("backend: ") + what + ": the service does not answer (" + reply.failure +
                     "); trying again in " + std::to_string(delay.count()) + " ms");
        if (!Sleep(delay)) {
            // reached is still false, so ReadServiceReply reports Unavailable with this text as
            // the reason.
            reply.failure = "the client is shutting down";
            return reply;
        }
        // Starting at 200 ms with a cap of 5000, eight attempts wait 200, 400, 800, 1600, 3200,
        // 5000 and 5000 ms, 16.2 s in all besides the time spent sending.
        delay = std::min(policy.maxDelay, delay * 2);
    }
}

// Works on the calling thread without the queue. With no credentials path there is nothing to
// store, so the folder is not checked.
Task<DependencyStatus> BackendClient::CheckAndFixDependencies() {
    TaskCompletionSource<DependencyStatus> source;
    DependencyStatus status = DependencyStatus::Available;
    if (!options_.transport) {
        status = DependencyStatus::UnavailableNoService;
    } else if (!options_.credentialsPath.empty()) {
        // The fix part: create the data folder when it is missing.
        const auto folder = std::filesystem::path(options_.credentialsPath).parent_path();
        // ec keeps a failed creation from throwing; the access test below gives the verdict, since
        // it also fails for a folder that does not exist.
        std::error_code ec;
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
        // A bare file name such as "credentials.json" has an empty parent path and means the
        // current folder.
        const std::string dir = folder.empty() ? std::string(".") : folder.string();
        if (::access(dir.c_str(), W_OK) != 0) status = DependencyStatus::UnavailableStorage;
    }
    source.SetResult(status);
    return source.GetTask();
}

std::optional<AuthUser> BackendClient::CurrentUser() const {
    std::lock_guard lock(mutex_);
    if (!user_) return std::nullopt;
    return AuthUser{user_->userId, UserMetadata{user_->createdMs, user_->lastSignInMs}};
}

// The job stores the new user before it completes the task, so code that waited for the task finds
// CurrentUser set unless SignOut came in between.
Task<std::optional<AuthUser>> BackendClient::SignInAnonymously() {
    TaskCompletionSource<std::optional<AuthUser>> source;
    auto task = source.GetTask();
    if (!options_.transport) {
        Fail(source, ErrorCode::Unavailable, "no back end is configured");
        return task;
    }
    queue_->Push([this, source](bool cancelled) mutable {
        // A cancelled job must still complete its source, or whoever waits on the task would wait
        // forever.
        if (cancelled) return Fail(source, ErrorCode::Cancelled, "the back-end client shut down");
        try {
            const TransportReply reply =
                SendWithRetry("POST", "/v1/accounts/anonymous", "", "{}", options_.signInRetry, "anonymous sign-in");
            const auto signedIn = ReadSignInReply(ReadServiceReply(reply, "anonymous sign-in"));
            // A reply that describes no usable user ends as an empty result, not an error; user_
            // and the file keep what they held.
            if (!signedIn) {
                source.SetResult(std::optional<AuthUser>{});
                return;
            }
            const Credentials& c = *signedIn;
            // Done before the lock is taken, so CurrentUser and Token do not wait for the disk. If
            // the write fails, Save logs it and the user still counts for this run.
            if (!options_.credentialsPath.empty()) credentials_.Save(c);
            {
                std::lock_guard lock(mutex_);
                user_ = c;
            }
            source.SetResult(std::optional<AuthUser>(AuthUser{c.userId, UserMetadata{c.createdMs, c.lastSignInMs}}));
        } catch (...) {
            source.SetException(std::current_exception());
        }
    });
    return task;
}

// The file goes too, or the next start would load the user again. Function calls and events
// already queued keep the token they captured.
void BackendClient::SignOut() {
    std::lock_guard lock(mutex_);
    user_.reset();
    if (!options_.credentialsPath.empty()) credentials_.Remove();
}

// The first failing check decides the error and nothing is queued: a bad name gives NotFound even
// when nobody is signed in.
Task<engine::OrderedJson> BackendClient::CallFunction(std::string region, std::string name,
                                                         const engine::OrderedJson& data) {
    TaskCompletionSource<ojson> source;
    auto task = source.GetTask();
    if (!options_.transport) {
        Fail(source, ErrorCode::Unavailable, "no back end is configured");
        return task;
    }
    if (!IsPathSafeName(region) || !IsPathSafeName(name)) {
        Fail(source, ErrorCode::NotFound, "no such function");
        return task;
    }
    // The token is taken now: a call made before a sign-out never goes out as someone else.
    const auto token = Token();
    if (!token) {
        Fail(source, ErrorCode::Unauthenticated, "nobody is signed in");
        return task;
    }
    // The body is {"data": ...}, written now: the caller keeps its data.
    queue_->Push([this, source, path = "/v1/functions/" + region + "/" + name, body = "{\"data\":" + data.dump() + "}",
                  bearer = *token](bool cancelled) mutable {
        if (cancelled) return Fail(source, ErrorCode::Cancelled, "the back-end client shut down");
        try {
            const TransportReply reply = SendWithRetry("POST", path, bearer, body, options_.callRetry, "function call");
            ojson result = ReadServiceReply(reply, "function call");
            // Only the key is required; a "result" of null is passed on as a valid result.
            if (!result.contains("result")) throw BackendError(ErrorCode::Internal, "function call: reply without a result");
            source.SetResult(std::move(result["result"]));
        } catch (...) {
            source.SetException(std::current_exception());
        }
    });
    return task;
}

// Replaces the whole map, so defaults from an earlier call do not linger.
Task<void> BackendClient::SetConfigDefaults(std::map<std::string, std::string> defaults) {
    {
        std::lock_guard lock(mutex_);
        defaults_ = std::move(defaults);
    }
    return CompletedTask();
}

Task<void> BackendClient::FetchConfig(std::chrono::milliseconds maxCacheAge) {
    TaskCompletionSource<void> source;
    auto task = source.GetTask();
    {
        std::lock_guard lock(mutex_);
        // With a maximum age of 10000 ms, a fetch 4000 ms ago is fresh and nothing is sent. An age
        // of 0 skips the test. lastFetchMs_ stays -1 until a fetch succeeds in this run, so values
        // loaded from the disk cache never count as fresh.
        if (maxCacheAge.count() > 0 && lastFetchMs_ >= 0 && Clock::UtcNowMs() - lastFetchMs_ < maxCacheAge.count()) {
            source.SetResult();
            return task;
        }
    }
    if (!options_.transport) {
        source.SetResult();
        return task;
    }
    queue_->Push([this, source](bool cancelled) mutable {
        // Unlike a sign-in, a cancelled fetch completes normally and leaves the values as they
        // were.
        if (!cancelled) {
            // A single attempt, so an unreachable service does not hold the queue through a series
            // of waits.
            RetryPolicy once;
            once.maxAttempts = 1;
            const TransportReply reply = SendWithRetry("GET", "/v1/config", "", "", once, "configuration fetch");
            try {
                const ojson body = ReadServiceReply(reply, "configuration fetch");
                std::lock_guard lock(mutex_);
                fetched_ = ReadConfigValues(body.contains("values") ? body["values"] : ojson());
                // Set only after a good reply, so a failed fetch is not taken for a fresh one and
                // the next call tries again.
                lastFetchMs_ = Clock::UtcNowMs();
            } catch (const std::exception& e) {
                // Offline start: the last activated values (or the defaults) stay in force.
                Log::Warning(std::string("backend: configuration fetch failed, keeping the last values: ") + e.what());
            }
        }
        source.SetResult();
    });
    return task;
}

Task<bool> BackendClient::ActivateConfig() {
    TaskCompletionSource<bool> source;
    auto task = source.GetTask();
    // Queued behind any fetch still on its way, so activation sees what was fetched before it.
    queue_->Push([this, source](bool cancelled) mutable {
        bool changed = false;
        std::optional<std::map<std::string, std::string>> toSave;
        if (!cancelled) {
            std::lock_guard lock(mutex_);
            if (fetched_) {
                // Compared before the move empties *fetched_. The map is replaced as a whole, so a
                // key the service no longer sends falls back to its default. After the reset, a
                // second activation without a new fetch returns false.
                changed = *fetched_ != active_;
                active_ = std::move(*fetched_);
                fetched_.reset();
                toSave = active_;
            }
        }
        // Written from a copy after the lock is released, so GetConfigValue does not wait for the
        // disk.
        if (toSave) SaveConfigCache(*toSave);
        source.SetResult(changed);
    });
    return task;
}

std::optional<std::string> BackendClient::GetConfigValue(const std::string& key) const {
    std::lock_guard lock(mutex_);
    // Presence decides, not content: an active value that is an empty text still hides the
    // default.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

// No task reports the outcome: the event gets one attempt, and a failure is only logged.
void BackendClient::LogEvent(std::string name, std::vector<AnalyticsParameter> parameters) {
    const auto token = Token();
    if (!token || !options_.transport) {
        Log::Warning("backend: analytics event " + name + " dropped: nobody is signed in");
        return;
    }
    ojson event;
    event["name"] = name;
    event["params"] = ojson::array();
    // The nested braces build one object per parameter, such as {"name":"level","value":"3"}.
    for (auto& p : parameters) event["params"].push_back({{"name", std::move(p.name)}, {"value", std::move(p.value)}});
    ojson body;
    body["events"] = ojson::array({std::move(event)});
    queue_->Push([this, body = body.dump(), bearer = *token, name](bool cancelled) {
        if (cancelled) return;
        RetryPolicy once;
        once.maxAttempts = 1;
        try {
            ReadServiceReply(SendWithRetry("POST", "/v1/events", bearer, body, once, "analytics"), "analytics");
        } catch (const std::exception& e) {
            Log::Warning("backend: analytics event " + name + " was not stored: " + e.what());
        }
    });
}

// Called only by the constructor, before the worker exists, so active_ is set without the lock.
void BackendClient::LoadConfigCache() {
    if (options_.configCachePath.empty()) return;
    std::ifstream in(options_.configCachePath, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    const ojson values = ParseJsonInput<ojson>(text.str(), "cached configuration " + options_.configCachePath);
    if (!values.is_object()) {
        Log::Warning("backend: the cached configuration is damaged; using the defaults until the next fetch");
        return;
    }
    active_ = ReadConfigValues(values);
}

void BackendClient::SaveConfigCache(const std::map<std::string, std::string>& values) const {
    if (options_.configCachePath.empty()) return;
    ojson json = ojson::object();
    for (const auto& [key, value] : values) json[key] = value;
    // Written under a second name in the same folder and then renamed, so the previous cache keeps
    // its place until the new one takes over.
    const std::string temp = options_.configCachePath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json.dump();
        if (!out) {
            Log::Warning("backend: cannot cache the configuration at " + options_.configCachePath);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, options_.configCachePath, ec);
    if (ec) Log::Warning("backend: cannot cache the configuration at " + options_.configCachePath);
}

}  // namespace engine::backend

/*
 * Routes each request through checks of path, method, origin, body size and token, then hands it
 * to a handler. A handler either returns its answer at once or moves `respond` into a store write
 * and returns none, and Handle relies on that difference to answer once. Values a write job
 * produces for its answer sit in shared_ptr objects, because the handler has returned by the time
 * they are used. Failures are logged in detail and reported to the caller in general words.
 */
#include "server/service/Service.h"

#include "engine/backend/Credentials.h"
#include "engine/core/Clock.h"
#include "engine/base/Log.h"
#include "server/rules/ContentRecords.h"
#include "server/rules/GachaRates.h"
#include "server/rules/PhotoCatalog.h"
#include "server/rules/RatesPage.h"
#include "server/service/SecureRandom.h"
#include "server/service/Sha256.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace server {
namespace {

using engine::Clock;
using engine::Log;
using engine::backend::ErrorHttpStatus;
using engine::backend::ErrorStatusName;
using json = nlohmann::json;
using ojson = engine::OrderedJson;

constexpr std::string_view kFunctionsPrefix = "/v1/functions/";
constexpr std::string_view kBearer = "Bearer ";
constexpr std::string_view kRatesPath = "/rates";
constexpr std::size_t kTokenHexLength = 64;  // 256 random bits, as IsTokenText reads them
constexpr std::int64_t kHourMs = 60 * 60 * 1000;
constexpr int kTooManyRequests = 429;
constexpr int kMethodNotAllowed = 405;

// The HTTP status follows from the code; callers that need another one, such as 405 or 429,
// overwrite `status` afterwards.
ServiceResponse Error(ErrorCode code, std::string_view message) {
    return ServiceResponse{ErrorHttpStatus(code), ErrorBody(code, message)};
}

ServiceResponse Ok(const ojson& body) { return ServiceResponse{200, body.dump()}; }

ServiceResponse RecordReply(const PlayerRecord& record) {
    ojson result;
    result["Ok"] = true;
    result["User"] = RecordToReply(record);
    ojson reply;
    reply["result"] = std::move(result);
    return Ok(reply);
}

// The SHA-256 of the bearer token in the Authorization header; empty when there is no
// well-formed token (such a request cannot belong to anyone).
std::string TokenHash(const ServiceRequest& request) {
    const std::string_view header = request.authorization;
    // The prefix must match exactly, case included, and `<=` also turns away a header with nothing
    // after "Bearer ".
    if (header.size() <= kBearer.size() || header.substr(0, kBearer.size()) != kBearer) return {};
    const std::string_view token = header.substr(kBearer.size());
    if (!engine::backend::IsTokenText(token)) return {};
    return Sha256Hex(token);
}

// Runs `respond` with the answer once the write is done: `answer` on success (read after the
// job ran), an internal error when the store failed.
Store::WriteDone AnswerWhenCommitted(Service::Responder respond, std::function<ServiceResponse()> answer) {
    // `answer` is called only when the write succeeded, so it may read what the job left in shared
    // objects. It must not count on those objects after a failure.
    return [respond = std::move(respond), answer = std::move(answer)](std::exception_ptr error) {
        if (!error) return respond(answer());
        try {
            // Rethrowing is how the message is got out of an exception_ptr; it goes to the log,
            // while the caller gets a fixed text.
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("backend: request failed: ") + e.what());
        }
        respond(Error(ErrorCode::Internal, "internal error"));
    };
}

}  // namespace

std::string ErrorBody(ErrorCode code, std::string_view message) {
    ojson body;
    body["error"]["code"] = static_cast<int>(code);
    body["error"]["status"] = std::string(ErrorStatusName(code));
    body["error"]["message"] = std::string(message);
    return body.dump();
}

// Each failure is logged and gives an empty record, so a bad template does not keep the service
// from starting.
PlayerRecord LoadNewPlayerTemplate(const std::string& path, const RecordLimits& limits) {
    if (path.empty()) {
        Log::Warning("backend: no new-player template set; new players start with an empty record");
        return PlayerRecord{};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("backend: cannot read the new-player template " + path + "; new players start empty");
        return PlayerRecord{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Parsed without exceptions; broken text gives a discarded value, tested below.
    const json data = json::parse(text.str(), nullptr, false);
    std::string error;
    // Discarded data never reaches ParseTemplate, so `error` is still empty then and the log says
    // "not JSON" in its place.
    auto record = data.is_discarded() ? std::nullopt : ParseTemplate(data, limits, error);
    if (!record) {
        Log::Error("backend: the new-player template " + path + " is invalid (" +
                   (data.is_discarded() ? std::string("not JSON") : error) + "); new players start empty");
        return PlayerRecord{};
    }
    return *record;
}

namespace {

// The content's photo catalog, when it covers the new player's photos too (a catalog that lacks
// them would refuse every save of every new player).
std::shared_ptr<const PhotoCatalog> LoadCatalog(const std::optional<ContentRecords>& photoRecords,
                                                const std::string& contentFolder, const PlayerRecord& newPlayer) {
    // Null from here means no catalog, which leaves photo ids with the range check alone.
    auto catalog = PhotoCatalog::FromRecords(photoRecords, std::filesystem::path(contentFolder) / "Photo");
    if (!catalog) return nullptr;
    // One missing photo drops the whole catalog, not just that id.
    for (std::int32_t id : newPlayer.photoList) {
        if (!catalog->Contains(id)) {
            Log::Error("backend: the new player's photo " + std::to_string(id) + " is not in the content of " +
                       contentFolder + "; photo ids are only range-checked");
            return nullptr;
        }
    }
    Log::Info("backend: saves may own the " + std::to_string(catalog->Size()) + " photos of " + contentFolder);
    return catalog;
}

}  // namespace

// Members are initialised in the order the class declares them, so `options_` must stay first: the
// store, the template and the limiter are all built from it. The template is read before the body
// below settles `knownPhotos`.
Service::Service(ServiceOptions options)
    : options_(std::move(options)),
      store_(std::make_unique<Store>(options_.databasePath)),
      newPlayer_(LoadNewPlayerTemplate(options_.newPlayerTemplatePath, options_.requests.record)),
      accountLimiter_(options_.accountsPerHour, kHourMs) {
    options_.requests.record.knownPhotos = nullptr;  // without content, ids are only range-checked
    if (!options_.contentFolder.empty()) {
        // The photo records serve both the save check and the rates page: read once.
        const auto photoRecords = ReadContentRecords(std::filesystem::path(options_.contentFolder) / "Photo");
        // Needs `newPlayer_` already loaded, since the catalog is checked against its photos.
        options_.requests.record.knownPhotos = LoadCatalog(photoRecords, options_.contentFolder, newPlayer_);
        // By default a sibling of the content folder: "game/Data" gives "game/Localization".
        const std::string texts = options_.localizationFolder.empty()
                                      ? (std::filesystem::path(options_.contentFolder).parent_path() / "Localization").string()
                                      : options_.localizationFolder;
        // When the rates cannot be loaded `ratesPage_` stays null, and /rates answers not found
        // while the other routes work as usual.
        if (auto rates = GachaRates::Load(photoRecords, options_.contentFolder, texts)) ratesPage_ = std::make_unique<RatesPage>(*rates);
    }
}

// Defined here, where RatesPage is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
Service::~Service() = default;

void Service::Handle(ServiceRequest request, Responder respond) {
    std::optional<ServiceResponse> now;
    try {
        // `respond` goes by reference: a handler that answers now leaves it in place, one that
        // queues a write moves it away.
        now = Route(request, respond);
    } catch (const std::exception& e) {
        // Store or random-source failures: the detail goes to our log, not to the caller.
        Log::Error(std::string("backend: request failed: ") + e.what());
        now = Error(ErrorCode::Internal, "internal error");
    }
    // `respond` is empty once it was handed on to a write.
    if (now && respond) respond(std::move(*now));
}

// Blocks the calling thread until the responder has run, which for a write is after the store has
// finished with it.
ServiceResponse Service::HandleNow(ServiceRequest request) {
    std::promise<ServiceResponse> answered;
    auto answer = answered.get_future();
    Handle(std::move(request), [&answered](ServiceResponse response) { answered.set_value(std::move(response)); });
    return answer.get();
}

// The method the route at `path` answers; none for a path that is no route.
std::optional<std::string_view> Service::RouteMethod(std::string_view path) const {
    if (path == "/v1/config") return "GET";
    // "/rates" and "/rates/ko" match but "/ratesx" does not. The size is compared first, so the
    // index is read only when there is a character after the prefix.
    if (path.starts_with(kRatesPath) && (path.size() == kRatesPath.size() || path[kRatesPath.size()] == '/')) return "GET";
    if (path == "/v1/ping" || path == "/v1/accounts/anonymous" || path == "/v1/events") return "POST";
    if (path.starts_with(kFunctionsPrefix)) {
        const std::string_view rest = path.substr(kFunctionsPrefix.size());
        const auto slash = rest.find('/');
        // For "asia-northeast3/getMe" the slash is at 15, the part before it must equal the
        // configured region, and "getMe" remains. Another region is treated as an unknown
        // function.
        if (slash == std::string_view::npos || rest.substr(0, slash) != options_.region) return std::nullopt;
        const std::string_view name = rest.substr(slash + 1);
        // Compared whole, so "getMe/" or a longer path is no route.
        if (name == "getMe" || name == "updateMe") return "POST";
    }
    return std::nullopt;
}

std::optional<ServiceResponse> Service::Route(ServiceRequest& request, Responder& respond) {
    // A view into `request.path`; the request must stay untouched while `route` is in use.
    const std::string_view route = request.path;
    const auto method = RouteMethod(route);
    // The path is judged before the method, so an unknown path gets 404 whatever the method was.
    if (!method) return Error(ErrorCode::NotFound, route.starts_with(kFunctionsPrefix) ? "no such function" : "no such route");
    if (request.method != *method) {
        ServiceResponse refused = Error(ErrorCode::InvalidArgument, "this route answers " + std::string(*method) + " only");
        // The code chosen above brings its own HTTP status; 405 replaces it, and `allow` names the
        // method that would work.
        refused.status = kMethodNotAllowed;
        refused.allow = std::string(*method);
        return refused;
    }
    // The rates page is public and read-only: a browser shows it, so it is served whatever the origin.
    if (route.starts_with(kRatesPath)) return GachaRatePage(route.substr(kRatesPath.size()));
    // A browser page must never reach the player's record through the loopback port.
    if (request.hasOrigin) return Error(ErrorCode::PermissionDenied, "cross-origin requests are not accepted");
    // Checked before any handler parses the body. A body of exactly maxBodyBytes passes.
    if (request.body.size() > options_.maxBodyBytes) return Error(ErrorCode::ResourceExhausted, "request body too large");

    if (route == "/v1/config") return RemoteConfig();
    if (route == "/v1/ping") return Ok(ojson::object());
    if (route == "/v1/accounts/anonymous") return CreateAnonymousUser(request, respond);
    // From here on a token is required; the routes above answer without one. An empty hash means
    // the header was malformed, while a well-formed token that belongs to nobody is found out
    // later by the store and gets the same message.
    const std::string hash = TokenHash(request);
    if (hash.empty()) return Error(ErrorCode::Unauthenticated, "sign in first");
    if (route == "/v1/events") return StoreEvents(hash, request, respond);
    // RouteMethod lets only getMe and updateMe get this far, so whatever is not getMe is updateMe.
    // A further function needs its own branch here as well as its name there.
    return route.ends_with("/getMe") ? GetMe(hash, request, respond) : UpdateMe(hash, request, respond);
}

ServiceResponse Service::GachaRatePage(std::string_view rest) const {
    if (!ratesPage_) return Error(ErrorCode::NotFound, "no rates page: the service has no game content");
    // No language, as in "/rates" or "/rates/", takes the first of Languages(). Otherwise the
    // leading slash is cut here and a trailing one below, so "/ko/" becomes "ko".
    std::string_view language = rest.empty() || rest == "/" ? std::string_view(RatesPage::Languages().front()) : rest.substr(1);
    if (!language.empty() && language.back() == '/') language.remove_suffix(1);
    const std::string* html = ratesPage_->Html(language);
    if (!html) return Error(ErrorCode::NotFound, "no rates page in that language");
    return ServiceResponse{200, *html, "text/html; charset=utf-8"};
}

std::optional<ServiceResponse> Service::CreateAnonymousUser(const ServiceRequest& request, Responder& respond) {
    // One reading of the clock serves both the limiter and the new account's time.
    const std::int64_t now = Clock::UtcNowMs();
    const AccountLimiter::Verdict verdict = accountLimiter_.Allow(request.sourceAddress, now);
    // One line per address and hour however many are refused: at the first refusal, and with
    // the count once that hour is over.
    if (verdict.refusedInEndedWindow > 0) {
        Log::Warning("backend: " + std::to_string(verdict.refusedInEndedWindow) + " new accounts from " +
                     request.sourceAddress + " were refused in its last hour");
    }
    if (!verdict.allowed) {
        // Only the first refusal of a window is logged at once; later ones show up in the count
        // above.
        if (verdict.refusedInWindow == 1) {
            Log::Warning("backend: refusing new accounts from " + request.sourceAddress + ": its hourly limit of " +
                         std::to_string(options_.accountsPerHour) + " is reached (the refusals are counted, not logged)");
        }
        ServiceResponse refused = Error(ErrorCode::ResourceExhausted, "too many new accounts from this address");
        refused.status = kTooManyRequests;
        // Milliseconds are rounded up to whole seconds: 1500 gives 2499 / 1000 = 2. The minimum of
        // 1 matters because 0 would mean no Retry-After header.
        refused.retryAfterSeconds = static_cast<int>(std::max<std::int64_t>(1, (verdict.retryAfterMs + 999) / 1000));
        return refused;
    }
    // Two hex digits per byte: 32 random bytes make the 64 characters of kTokenHexLength. Shared,
    // because the reply is built after this function has returned.
    auto token = std::make_shared<std::string>(SecureRandomHex(kTokenHexLength / 2));
    auto user = std::make_shared<UserRow>();
    user->id = SecureRandomHex(16);
    // The store receives the token's hash; the token itself goes out in this one reply and cannot
    // be read back from the hash. The row CreateUser returns replaces `*user`, so the reply shows
    // what the store holds.
    store_->Write([user, hash = Sha256Hex(*token), now](Store::Writer& w) { *user = w.CreateUser(user->id, hash, now); },
                  AnswerWhenCommitted(std::move(respond), [user, token] {
                      Log::Info("backend: created anonymous user " + user->id);
                      ojson body;
                      body["userId"] = user->id;
                      body["token"] = *token;
                      body["createdMs"] = user->createdMs;
                      body["lastSignInMs"] = user->lastSignInMs;
                      return Ok(body);
                  }));
    // None tells Handle that the answer will come from the write.
    return std::nullopt;
}

std::optional<ServiceResponse> Service::GetMe(const std::string& tokenHash, const ServiceRequest& request,
                                              Responder& respond) {
    std::string error;
    // The data itself is not used, but a malformed body is still refused, before the store is
    // asked.
    if (!ReadFunctionData(request.body, options_.requests, error)) return Error(ErrorCode::InvalidArgument, error);
    auto owner = store_->FindByTokenHash(tokenHash);
    if (!owner) return Error(ErrorCode::Unauthenticated, "sign in first");
    // A player who already has a record is answered from the read alone, without a write.
    if (owner->record) return RecordReply(*owner->record);
    // The player's first read: their record starts as the new player's.
    auto record = std::make_shared<PlayerRecord>();
    // Goes through GetOrCreateRecord, not a plain insert, because another request of the same
    // player may have queued its own write since the read above.
    store_->Write(
        [this, record, userId = owner->userId](Store::Writer& w) {
            *record = w.GetOrCreateRecord(userId, newPlayer_, Clock::UtcNowMs());
        },
        AnswerWhenCommitted(std::move(respond), [record] { return RecordReply(*record); }));
    return std::nullopt;
}

std::optional<ServiceResponse> Service::UpdateMe(const std::string& tokenHash, const ServiceRequest& request,
                                                 Responder& respond) {
    std::string error;
    auto update = ReadUpdateRequest(request.body, options_.requests, error);
    // The body is judged before the token is looked up, so a bad body gets InvalidArgument even
    // when the token belongs to nobody.
    if (!update) return Error(ErrorCode::InvalidArgument, error);
    // Shared by the job, which stores it, and the answer, which builds the reply text from it.
    auto stored = std::make_shared<RecordUpdate>(RecordUpdate::From(*update));
    auto remoteData = std::make_shared<std::optional<std::string>>();
    // The token is resolved inside the write itself, which spares a separate read beforehand. The
    // job leaves none in `remoteData` when the hash matches no user.
    store_->Write(
        [this, tokenHash, stored, remoteData](Store::Writer& w) {
            *remoteData = w.ReplaceRecordByTokenHash(tokenHash, *stored, newPlayer_, Clock::UtcNowMs());
        },
        AnswerWhenCommitted(std::move(respond), [stored, remoteData] {
            if (!*remoteData) return Error(ErrorCode::Unauthenticated, "sign in first");
            // The stored remote data goes back as the store wrote it; only a damaged row is parsed.
            const std::string& remote = **remoteData;
            // "[]" skips the check. Other text is tested for valid syntax without building a tree,
            // as it goes into the reply as text. The write is already committed here, so this
            // error is about the reply only.
            if (remote != "[]" && !json::accept(remote)) {
                Log::Error("backend: request failed: the stored record of a user is damaged");
                return Error(ErrorCode::Internal, "internal error");
            }
            return ServiceResponse{200, UpdateReplyText(*stored, remote)};
        }));
    return std::nullopt;
}

std::optional<ServiceResponse> Service::StoreEvents(const std::string& tokenHash, const ServiceRequest& request,
                                                    Responder& respond) {
    // Only the caller's id: their record plays no part in their events.
    auto userId = store_->FindUserId(tokenHash);
    // The id has to be known before the body is read, since ReadEventsRequest puts it into
    // "userUID" params. An unknown token is therefore reported ahead of a bad body, the reverse of
    // UpdateMe.
    if (!userId) return Error(ErrorCode::Unauthenticated, "sign in first");
    std::string error;
    auto events = ReadEventsRequest(request.body, options_.requests, *userId, error);
    if (!events) return Error(ErrorCode::InvalidArgument, error);
    // All events of the request go into one job, and the list is moved there because this function
    // returns before it runs.
    store_->Write(
        [userId = *userId, events = std::move(*events)](Store::Writer& w) {
            w.AppendEvents(userId, events, Clock::UtcNowMs());
        },
        AnswerWhenCommitted(std::move(respond), [] { return Ok(ojson::object()); }));
    return std::nullopt;
}

ServiceResponse Service::RemoteConfig() const {
    // Starts as an object so that an empty configuration is sent as {} and not null.
    ojson values = ojson::object();
    for (const auto& [key, value] : options_.remoteConfig) values[key] = value;
    ojson body;
    body["values"] = std::move(values);
    return Ok(body);
}

}  // namespace server

/*
 * Answers back-end requests over the player store. Handle wraps Route, which refuses oversized or
 * deeply nested bodies, picks a handler by method and path, and authenticates the caller for
 * functions and events. The handlers validate the body, use the store and build JSON replies.
 * Refusals travel as ordinary return values, while exceptions become an Internal reply in Handle.
 */
#include "engine/backend/Service.h"

#include "engine/backend/SecureRandom.h"
#include "engine/backend/Sha256.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <fstream>
#include <sstream>

namespace engine::backend {
namespace {

using json = nlohmann::json;
using ojson = nlohmann::ordered_json;

constexpr std::string_view kFunctionsPrefix = "/v1/functions/";
constexpr std::string_view kBearer = "Bearer ";
constexpr std::size_t kTokenHexLength = 64;  // 256 random bits

ServiceResponse Error(ErrorCode code, std::string_view message) {
    return ServiceResponse{ErrorHttpStatus(code), ErrorBody(code, message)};
}

ServiceResponse Ok(const ojson& body) { return ServiceResponse{200, body.dump()}; }

// Accepts exactly 64 lower-case hex digits. CreateAnonymousUser must issue tokens in this form, or
// Authenticate would refuse them.
bool IsHexToken(std::string_view token) {
    if (token.size() != kTokenHexLength) return false;
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// Parses a request body that was already checked for size and depth; null for an empty body.
bool ParseBody(const std::string& body, json& out) {
    if (body.empty()) {
        out = nullptr;
        return true;
    }
    // With exceptions off, bad JSON yields a discarded value. Callers can then answer
    // InvalidArgument; a throw would end in Handle as an Internal error.
    out = json::parse(body, nullptr, false);
    return !out.is_discarded();
}

}  // namespace

// ordered_json keeps insertion order, so the members are written as code, status, message.
std::string ErrorBody(ErrorCode code, std::string_view message) {
    ojson body;
    body["error"]["code"] = static_cast<int>(code);
    body["error"]["status"] = std::string(ErrorStatusName(code));
    body["error"]["message"] = std::string(message);
    return body.dump();
}

// Scans the raw text before it is parsed, without recursion. "[[1]]" reaches depth 2, so it passes
// a maxDepth of 2 and fails a maxDepth of 1. Brackets are counted but not matched, so malformed
// text can pass here and is left for ParseBody to reject.
bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash cannot end the string: in "a\"{" the brace is still
            // inside it and is not counted.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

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
    const json data = json::parse(text.str(), nullptr, false);
    std::string error;
    // Text that is not JSON skips ParseTemplate and leaves error empty, which is why the log line
    // below supplies its own reason for that case.
    auto record = data.is_discarded() ? std::nullopt : ParseTemplate(data, limits, error);
    if (!record) {
        Log::Error("backend: the new-player template " + path + " is invalid (" +
                   (data.is_discarded() ? std::string("not JSON") : error) + "); new players start empty");
        return PlayerRecord{};
    }
    return *record;
}

// options_ is declared before store_ and newPlayer_, so it is filled first. Both read from
// options_ because the parameter has already been moved from; reordering the members would break
// this.
Service::Service(ServiceOptions options)
    : options_(std::move(options)),
      store_(std::make_unique<Store>(options_.databasePath)),
      newPlayer_(LoadNewPlayerTemplate(options_.newPlayerTemplatePath, options_.limits)) {}

Service::~Service() = default;

ServiceResponse Service::Handle(const ServiceRequest& request) {
    try {
        return Route(request);
    } catch (const std::exception& e) {
        // Store or random-source failures: the detail goes to our log, not to the caller.
        Log::Error(std::string("backend: request failed: ") + e.what());
        return Error(ErrorCode::Internal, "internal error");
    }
}

ServiceResponse Service::Route(const ServiceRequest& request) {
    // A browser page must never reach the player's record through the loopback port.
    if (request.hasOrigin) return Error(ErrorCode::PermissionDenied, "cross-origin requests are not accepted");
    // The size check comes first so that the depth scan works on bounded input. A body of exactly
    // maxBodyBytes passes.
    if (request.body.size() > options_.maxBodyBytes) return Error(ErrorCode::ResourceExhausted, "request body too large");
    if (!JsonDepthWithin(request.body, options_.maxJsonDepth)) {
        return Error(ErrorCode::InvalidArgument, "request body nests too deeply");
    }

    const std::string& path = request.path;
    if (path == "/v1/config") {
        if (request.method != "GET") return Error(ErrorCode::NotFound, "no such route");
        return RemoteConfig();
    }
    // The remaining routes are POST only; a wrong method gets the same reply as an unknown path.
    if (request.method != "POST") return Error(ErrorCode::NotFound, "no such route");
    if (path == "/v1/ping") return Ok(ojson::object());
    if (path == "/v1/accounts/anonymous") return CreateAnonymousUser();
    if (path == "/v1/events") {
        auto user = Authenticate(request);
        if (!user) return Error(ErrorCode::Unauthenticated, "sign in first");
        return StoreEvents(*user, request.body);
    }
    // compare clamps the count to the path's length, so a path shorter than the prefix is simply
    // unequal.
    if (path.compare(0, kFunctionsPrefix.size(), kFunctionsPrefix) == 0) {
        const std::string rest = path.substr(kFunctionsPrefix.size());
        // Splits at the first slash: "asia-northeast3/getMe" gives the region "asia-northeast3"
        // and the name "getMe". A further slash stays in the name, which then matches neither
        // function.
        const auto slash = rest.find('/');
        if (slash == std::string::npos) return Error(ErrorCode::NotFound, "no such function");
        const std::string region = rest.substr(0, slash);
        const std::string name = rest.substr(slash + 1);
        // CallFunction treats any name other than getMe as updateMe, so a function added to this
        // check also needs its own branch there.
        if (region != options_.region || (name != "getMe" && name != "updateMe")) {
            return Error(ErrorCode::NotFound, "no such function");
        }
        auto user = Authenticate(request);
        if (!user) return Error(ErrorCode::Unauthenticated, "sign in first");
        return CallFunction(name, *user, request.body);
    }
    return Error(ErrorCode::NotFound, "no such route");
}

// A missing header, another scheme, a malformed token and an unknown token all give nullopt, so
// the caller cannot tell them apart. The scheme is matched case-sensitively.
std::optional<UserRow> Service::Authenticate(const ServiceRequest& request) {
    const std::string_view header = request.authorization;
    if (header.size() <= kBearer.size() || header.substr(0, kBearer.size()) != kBearer) return std::nullopt;
    const std::string_view token = header.substr(kBearer.size());
    // Text that cannot be a token is dropped before it costs a hash and a store lookup.
    if (!IsHexToken(token)) return std::nullopt;
    return store_->FindUserByTokenHash(Sha256Hex(token));
}

ServiceResponse Service::CreateAnonymousUser() {
    // Two hex digits per byte: 32 random bytes give the 64 digits IsHexToken demands.
    const std::string token = SecureRandomHex(kTokenHexLength / 2);
    const std::string id = SecureRandomHex(16);
    // The store receives only the hash, so the reply below is the one place the token itself is
    // handed out. Authenticate later hashes the presented token and searches by that.
    const UserRow user = store_->CreateUser(id, Sha256Hex(token), Clock::UtcNowMs());
    Log::Info("backend: created anonymous user " + user.id);
    ojson body;
    body["userId"] = user.id;
    body["token"] = token;
    body["createdMs"] = user.createdMs;
    body["lastSignInMs"] = user.lastSignInMs;
    return Ok(body);
}

ServiceResponse Service::CallFunction(const std::string& name, const UserRow& user, const std::string& body) {
    json request;
    if (!ParseBody(body, request)) return Error(ErrorCode::InvalidArgument, "request body is not JSON");
    if (!request.is_null() && !request.is_object()) return Error(ErrorCode::InvalidArgument, "request body must be an object");
    // An empty body, a null body and an object without "data" all give null here. getMe ignores
    // the value; updateMe leaves the verdict to ParseUpdateData.
    const json data = request.is_object() && request.contains("data") ? request["data"] : json(nullptr);

    PlayerRecord stored;
    if (name == "getMe") {
        stored = store_->GetOrCreateRecord(user.id, newPlayer_, Clock::UtcNowMs());
    } else {
        std::string error;
        auto update = ParseUpdateData(data, options_.limits, error);
        if (!update) return Error(ErrorCode::InvalidArgument, error);
        stored = store_->ReplaceRecord(user.id, *update, newPlayer_, Clock::UtcNowMs());
    }
    // Both functions reply with the record the store returned, not with an echo of the caller's
    // input.
    ojson result;
    result["Ok"] = true;
    result["User"] = RecordToReply(stored);
    ojson reply;
    reply["result"] = std::move(result);
    return Ok(reply);
}

ServiceResponse Service::StoreEvents(const UserRow& user, const std::string& body) {
    json request;
    // Unlike CallFunction, this refuses an empty body: ParseBody turns it into null, which is not
    // an object.
    if (!ParseBody(body, request) || !request.is_object()) {
        return Error(ErrorCode::InvalidArgument, "request body must be an object");
    }
    auto list = request.find("events");
    if (list == request.end() || !list->is_array()) return Error(ErrorCode::InvalidArgument, "events must be an array");
    if (list->size() > options_.maxEventsPerRequest) return Error(ErrorCode::InvalidArgument, "too many events");

    // The limit counts bytes, not characters: with a limit of 1024, 400 three-byte UTF-8
    // characters take 1200 bytes and are refused.
    auto text = [&](const json& v) { return v.is_string() && v.get_ref<const std::string&>().size() <= options_.maxTextLength; };
    // Events are gathered here and reach the store only after the last one has passed. One bad
    // entry therefore refuses the whole request with nothing written.
    std::vector<StoredEvent> events;
    for (const auto& item : *list) {
        if (!item.is_object() || !item.contains("name") || !text(item["name"]) || item["name"].get<std::string>().empty()) {
            return Error(ErrorCode::InvalidArgument, "every event needs a name");
        }
        StoredEvent event;
        event.name = item["name"].get<std::string>();
        if (item.contains("params") && !item["params"].is_null()) {
            const json& params = item["params"];
            if (!params.is_array() || params.size() > options_.maxParamsPerEvent) {
                return Error(ErrorCode::InvalidArgument, "event params must be a short array");
            }
            for (const auto& p : params) {
                if (!p.is_object() || !p.contains("name") || !p.contains("value") || !text(p["name"]) || !text(p["value"])) {
                    return Error(ErrorCode::InvalidArgument, "every event param needs a text name and value");
                }
                event.params.emplace_back(p["name"].get<std::string>(), p["value"].get<std::string>());
            }
        }
        events.push_back(std::move(event));
    }
    store_->AppendEvents(user.id, events, Clock::UtcNowMs());
    return Ok(ojson::object());
}

// Starting from an explicit object makes an empty configuration come out as {} and not null.
// Values are sent as JSON strings; ConfigValue does the conversion on the client side.
ServiceResponse Service::RemoteConfig() const {
    ojson values = ojson::object();
    for (const auto& [key, value] : options_.remoteConfig) values[key] = value;
    ojson body;
    body["values"] = std::move(values);
    return Ok(body);
}

}  // namespace engine::backend

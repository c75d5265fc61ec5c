#pragma once
#include "engine/backend/ErrorCode.h"
#include "engine/backend/PlayerRecord.h"
#include "engine/backend/Store.h"

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine::backend {

// Settings of the back-end service.
struct ServiceOptions {
    std::string databasePath = "lumaro-backend.db";
    // JSON file with the new player's record ("photoList", "currency", ...); empty or unreadable
    // gives an empty record with no balances.
    std::string newPlayerTemplatePath;
    // Remote configuration values, readable without signing in.
    std::map<std::string, std::string> remoteConfig = {{"googleVersion", "1.0.0"}};
    std::string region = "asia-northeast3";
    std::size_t maxBodyBytes = 256 * 1024;
    int maxJsonDepth = 16;
    RecordLimits limits;
    std::size_t maxEventsPerRequest = 100;
    std::size_t maxParamsPerEvent = 32;
    std::size_t maxTextLength = 1024;
};

// One request as the transport hands it over; headers already picked out.
struct ServiceRequest {
    std::string method;  // "GET", "POST"
    std::string path;    // "/v1/functions/asia-northeast3/getMe"
    std::string authorization;  // the Authorization header, empty when absent
    bool hasOrigin = false;     // an Origin header was sent (a web page): always refused
    std::string body;
};

struct ServiceResponse {
    int status = 200;
    std::string body;  // JSON
};

// The back end: router over the store. Routes:
//   GET  /v1/config                        remote configuration (no token needed)
//   POST /v1/accounts/anonymous            new anonymous user: id, token, metadata
//   POST /v1/functions/{region}/{name}     callable function, body {"data": ...} -> {"result": ...}
//   POST /v1/events                        analytics events of the caller
//   POST /v1/ping                          does nothing (measures the transport alone)
// Errors: {"error": {"code": N, "status": "NAME", "message": "..."}} with a matching HTTP status.
// Thread-safe; tokens are only ever held as SHA-256 hashes and never logged.
class Service {
public:
    explicit Service(ServiceOptions options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    ServiceResponse Handle(const ServiceRequest& request);

    const ServiceOptions& Options() const { return options_; }
    const PlayerRecord& NewPlayerRecord() const { return newPlayer_; }
    Store& GetStore() { return *store_; }

private:
    ServiceResponse Route(const ServiceRequest& request);
    ServiceResponse CreateAnonymousUser();
    ServiceResponse CallFunction(const std::string& name, const UserRow& user, const std::string& body);
    ServiceResponse StoreEvents(const UserRow& user, const std::string& body);
    ServiceResponse RemoteConfig() const;
    std::optional<UserRow> Authenticate(const ServiceRequest& request);

    ServiceOptions options_;
    std::unique_ptr<Store> store_;
    PlayerRecord newPlayer_;
};

// True when no object or array in the text nests deeper than `maxDepth` (strings are skipped).
bool JsonDepthWithin(std::string_view text, int maxDepth);

// The error reply body.
std::string ErrorBody(ErrorCode code, std::string_view message);

// Reads the new-player template file; logs and answers an empty record when it cannot.
PlayerRecord LoadNewPlayerTemplate(const std::string& path, const RecordLimits& limits);

}  // namespace engine::backend

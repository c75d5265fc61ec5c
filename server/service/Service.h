#pragma once
#include "engine/backend/ErrorCode.h"
#include "server/rules/AccountLimiter.h"
#include "server/rules/PlayerRecord.h"
#include "server/service/Requests.h"
#include "server/store/Store.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace server {

using engine::backend::ErrorCode;

class RatesPage;

// Settings of the back-end service.
struct ServiceOptions {
    std::string databasePath = "lumaro-backend.db";
    // JSON file with the new player's record ("photoList", "currency", ...); empty or unreadable
    // gives an empty record with no balances.
    std::string newPlayerTemplatePath;
    // The game's data folder (its Photo/ records name the photo ids a save may own); empty or
    // unreadable keeps the 32-bit range check alone.
    std::string contentFolder;
    // The game's text tables for the rates page; empty: "Localization" beside the content folder.
    std::string localizationFolder;
    // Remote configuration values, readable without signing in.
    std::map<std::string, std::string> remoteConfig = {{"googleVersion", "1.0.0"}};
    std::string region = "asia-northeast3";
    std::size_t maxBodyBytes = 256 * 1024;
    // New anonymous accounts per source address per hour; 0 for no limit. A player makes one
    // account per install, so this only stops a client that makes them in bulk.
    std::size_t accountsPerHour = 1000;
    RequestLimits requests;
};

// One request as the transport hands it over; headers already picked out.
struct ServiceRequest {
    std::string method;         // "GET", "POST"
    std::string path;           // "/v1/functions/asia-northeast3/getMe"
    std::string authorization;  // the Authorization header, empty when absent
    bool hasOrigin = false;     // an Origin header was sent (a web page): always refused
    std::string sourceAddress;  // the peer's address ("127.0.0.1"), the unit of the account limit
    std::string body;
};

struct ServiceResponse {
    int status = 200;
    std::string body;  // JSON, or the rates page
    std::string contentType = "application/json";
    std::string allow = {};          // the Allow header of a 405: the method the route answers
    int retryAfterSeconds = 0;       // the Retry-After header of a 429; none when 0
};

// The back end: router over the store. Routes:
//   GET  /v1/config                        remote configuration (no token needed)
//   POST /v1/accounts/anonymous            new anonymous user: id, token, metadata
//   POST /v1/functions/{region}/{name}     callable function, body {"data": ...} -> {"result": ...}
//   POST /v1/events                        analytics events of the caller
//   POST /v1/ping                          does nothing (measures the transport alone)
//   GET  /rates, /rates/{en|ja|ko}         the gacha-rate page (HTML; English by default)
// A route asked with another method gets 405 naming its own in Allow; an unknown one 404.
// Errors: {"error": {"code": N, "status": "NAME", "message": "..."}} with a matching HTTP status.
// Thread-safe; tokens are only ever held as SHA-256 hashes and never logged.
class Service {
public:
    // Called exactly once per request, on the calling thread or on one of the store's threads.
    using Responder = std::function<void(ServiceResponse)>;

    explicit Service(ServiceOptions options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Answers the request; writes answer once their data is committed.
    void Handle(ServiceRequest request, Responder respond);
    // Handle, waiting for the answer.
    ServiceResponse HandleNow(ServiceRequest request);

    const ServiceOptions& Options() const { return options_; }
    const PlayerRecord& NewPlayerRecord() const { return newPlayer_; }
    Store& GetStore() { return *store_; }

private:
    std::optional<std::string_view> RouteMethod(std::string_view path) const;
    // An answer now, or none when `respond` was handed on to answer later.
    std::optional<ServiceResponse> Route(ServiceRequest& request, Responder& respond);
    std::optional<ServiceResponse> CreateAnonymousUser(const ServiceRequest& request, Responder& respond);
    std::optional<ServiceResponse> GetMe(const std::string& tokenHash, const ServiceRequest& request, Responder& respond);
    std::optional<ServiceResponse> UpdateMe(const std::string& tokenHash, const ServiceRequest& request, Responder& respond);
    std::optional<ServiceResponse> StoreEvents(const std::string& tokenHash, const ServiceRequest& request,
                                               Responder& respond);
    ServiceResponse RemoteConfig() const;
    ServiceResponse GachaRatePage(std::string_view path) const;

    ServiceOptions options_;
    std::unique_ptr<Store> store_;
    PlayerRecord newPlayer_;
    AccountLimiter accountLimiter_;
    std::unique_ptr<const RatesPage> ratesPage_;  // none without readable content
};

// The error reply body.
std::string ErrorBody(ErrorCode code, std::string_view message);

// Reads the new-player template file; logs and answers an empty record when it cannot.
PlayerRecord LoadNewPlayerTemplate(const std::string& path, const RecordLimits& limits);

}  // namespace server

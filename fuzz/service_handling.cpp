// Every request that reaches the service's port is handled in process: any method, path,
// headers and body must get one answer, a JSON body with an HTTP status, never a crash. The
// first byte picks the method, the token (none, the signed-in player's, a made-up one) and
// whether a web page's Origin header came; the first line of the rest is the path (or a known
// route when it is empty), the remainder the body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "server/service/Service.h"

namespace {

constexpr const char* kMethods[] = {"POST", "GET", "PUT", ""};
constexpr const char* kRoutes[] = {"/v1/functions/asia-northeast3/updateMe", "/v1/functions/asia-northeast3/getMe",
                                   "/v1/events", "/v1/accounts/anonymous", "/v1/config", "/v1/ping"};

server::Service& TheService() {
    static server::Service& service = *[] {
        server::ServiceOptions options;
        options.databasePath = (fuzzsupport::TempFolder() / "backend.db").string();
        options.accountsPerHour = 0;
        return new server::Service(std::move(options));  // lives for the whole run
    }();
    return service;
}

const std::string& PlayerToken() {
    static const std::string token = [] {
        server::ServiceRequest request;
        request.method = "POST";
        request.path = "/v1/accounts/anonymous";
        request.sourceAddress = "127.0.0.1";
        const auto reply = nlohmann::json::parse(TheService().HandleNow(std::move(request)).body, nullptr, false);
        if (!reply.is_object() || !reply.contains("token") || !reply["token"].is_string()) std::abort();
        return reply["token"].get<std::string>();
    }();
    return token;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Log::Capture quiet;
    const std::string& token = PlayerToken();
    const std::uint8_t flags = size > 0 ? data[0] : 0;
    std::string_view rest = fuzzsupport::Text(size > 0 ? data + 1 : data, size > 0 ? size - 1 : 0);
    const std::size_t line = rest.find('\n');
    const std::string_view path = rest.substr(0, line);
    rest = line == std::string_view::npos ? std::string_view() : rest.substr(line + 1);

    server::ServiceRequest request;
    request.method = kMethods[flags & 3];
    request.path = path.empty() ? kRoutes[(flags >> 4) % std::size(kRoutes)] : std::string(path);
    switch ((flags >> 2) & 3) {
        case 0: break;
        case 1: request.authorization = "Bearer " + token; break;
        case 2: request.authorization = "Bearer " + std::string(64, 'a'); break;
        default: request.authorization = std::string(path); break;
    }
    request.hasOrigin = (flags & 0x80) != 0 && (flags & 0x40) != 0;
    request.sourceAddress = "127.0.0.1";
    request.body = std::string(rest);

    const server::ServiceResponse response = TheService().HandleNow(std::move(request));
    if (response.status < 100 || response.status > 599) std::abort();
    if (!nlohmann::json::accept(response.body)) std::abort();
    return 0;
}

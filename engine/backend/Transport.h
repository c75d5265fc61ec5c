#pragma once
#include <chrono>
#include <memory>
#include <string>

namespace engine::backend {

struct TransportReply {
    bool reached = false;  // false: no reply at all (refused, timed out, closed)
    int status = 0;
    std::string body;
    std::string failure;   // why it was not reached (no request data in it)
};

// How the client reaches the service. Used from one thread at a time (the client's worker).
class Transport {
public:
    virtual ~Transport() = default;
    // `bearer` is the token or empty; it goes only into the Authorization header.
    virtual TransportReply Send(const std::string& method, const std::string& path, const std::string& bearer,
                                const std::string& body) = 0;
};

struct HttpTimeouts {
    std::chrono::milliseconds connect{2000};
    std::chrono::milliseconds read{10000};
};

// HTTP to "http://host:port" (loopback in practice). Keeps the connection alive between calls.
std::unique_ptr<Transport> MakeHttpTransport(const std::string& baseUrl, HttpTimeouts timeouts = {});

}  // namespace engine::backend

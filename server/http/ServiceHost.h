#pragma once
#include "server/service/Service.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace server {

// How the HTTP host treats connections. Every deadline is a whole-phase deadline, not a per-read
// timeout: a client that trickles bytes is cut off all the same.
struct HostOptions {
    // From the moment the host waits for a request (the connection accepted, or the previous
    // reply written) until its header is complete. A connection that has sent nothing yet is held
    // to the idle deadline instead; a header begun after this deadline has passed (a kept-alive
    // client back after a quiet spell) gets the whole of it from its first byte.
    std::chrono::milliseconds headerTimeout{10000};
    // From the end of the header until the whole body is in.
    std::chrono::milliseconds bodyTimeout{30000};
    // A kept-alive connection with no request under way is closed after this.
    std::chrono::milliseconds idleTimeout{60000};
    // Writing one reply.
    std::chrono::milliseconds writeTimeout{30000};
    // Connections served at once; more are answered 503 and closed as they arrive. Lowered to
    // what the process's open-file limit leaves room for.
    std::size_t maxConnections = 10000;
    // Connections served at once from one source address; more are answered 503 and closed, so
    // one address cannot take every connection.
    std::size_t maxConnectionsPerAddress = 1000;
    // Threads, each running an event loop of its own (0: one per two cores, 2 to 8).
    unsigned threads = 0;
};

// The service on a real HTTP port: owns the service and the event-driven HTTP server. One request
// at a time per connection, any number of connections, none able to hold up another.
// Requests: POST needs a Content-Length (411 otherwise, the body is never read); conflicting
// lengths, a Transfer-Encoding other than a lone chunked coding (chunked not last, or twice, or on
// HTTP/1.0), a folded header line, a missing (HTTP/1.1) or repeated Host, a repeated
// Authorization, a chunk line or trailer past 32 KiB or other malformed framing get 400; a coding
// before chunked gets 501 (none is implemented); a body beyond the service's maxBodyBytes, chunked
// or not, gets 413 before it is buffered. Each of these closes the connection. Targets in
// absolute form ("http://host/path") are routed by their path. A request that sends
// "Expect: 100-continue" hears "100 Continue" before its body is read (and never when it is
// refused). A connection over either cap gets 503 with "Connection: close"; those are counted and
// logged at most once a second for each cap.
class ServiceHost {
public:
    explicit ServiceHost(ServiceOptions options, HostOptions host = {});
    ~ServiceHost();  // stops and joins
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    // Binds `host`:`port` (0 = an ephemeral port the OS picks) and serves on its threads.
    // False (and a log line) when the address cannot be bound.
    bool Start(const std::string& host = "127.0.0.1", int port = 0);
    // Stops accepting, closes every connection and joins the threads.
    void Stop();

    bool IsRunning() const;
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT", "http://[::1]:PORT"
    std::string BaseUrl() const;
    Service& GetService() { return *service_; }
    // Connections open right now.
    std::size_t OpenConnections() const;
    // Connections answered 503 so far, over either cap.
    std::uint64_t TurnedAway() const;

private:
    struct Server;
    HostOptions hostOptions_;
    std::unique_ptr<Service> service_;
    std::unique_ptr<Server> server_;
    std::string host_;
    int port_ = 0;
};

}  // namespace server

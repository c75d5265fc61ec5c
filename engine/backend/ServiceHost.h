#pragma once
#include "engine/backend/Service.h"

#include <memory>
#include <string>
#include <thread>

namespace engine::backend {

// The service on a real HTTP port: owns the service and the HTTP server thread.
class ServiceHost {
public:
    explicit ServiceHost(ServiceOptions options);
    ~ServiceHost();  // stops and joins
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    // Binds `host`:`port` (0 = an ephemeral port the OS picks) and serves on a thread.
    // False (and a log line) when the address cannot be bound.
    bool Start(const std::string& host = "127.0.0.1", int port = 0);
    void Stop();

    bool IsRunning() const;
    int Port() const { return port_; }
    // "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    Service& GetService() { return *service_; }

private:
    struct Server;
    std::unique_ptr<Service> service_;
    std::unique_ptr<Server> server_;
    std::thread thread_;
    std::string host_;
    int port_ = 0;
};

}  // namespace engine::backend

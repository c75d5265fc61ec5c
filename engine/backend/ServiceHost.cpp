/*
 * Serves a Service over HTTP from a background thread. Start registers the handlers, binds the
 * address, launches the accept loop and waits until it runs. Requests pass through Serve, which
 * copies them into a ServiceRequest and copies the answer back. Stop ends the loop and joins the
 * thread.
 */
#include "engine/backend/ServiceHost.h"

#include "engine/core/Log.h"

#include <httplib.h>

#include <atomic>
#include <chrono>

namespace engine::backend {

// Defined here so that the header does not need httplib.
struct ServiceHost::Server {
    httplib::Server http;
    std::atomic<bool> finished{false};
};

namespace {

void Serve(Service& service, const httplib::Request& req, httplib::Response& res) {
    ServiceRequest request;
    request.method = req.method;
    request.path = req.path;
    request.authorization = req.get_header_value("Authorization");
    request.hasOrigin = req.has_header("Origin");
    request.body = req.body;
    const ServiceResponse response = service.Handle(request);
    res.status = response.status;
    res.set_content(response.body, "application/json");
}

}  // namespace

ServiceHost::ServiceHost(ServiceOptions options)
    : service_(std::make_unique<Service>(std::move(options))), server_(std::make_unique<Server>()) {}

ServiceHost::~ServiceHost() { Stop(); }

bool ServiceHost::Start(const std::string& host, int port) {
    if (thread_.joinable()) return true;
    auto& http = server_->http;
    Service& service = *service_;
    auto handler = [&service](const httplib::Request& req, httplib::Response& res) { Serve(service, req, res); };
    // Other methods are registered too, so a PUT gets the Service's JSON error reply and not
    // httplib's own.
    http.Get(R"(/.*)", handler);
    http.Post(R"(/.*)", handler);
    http.Put(R"(/.*)", handler);
    http.Delete(R"(/.*)", handler);
    http.Patch(R"(/.*)", handler);
    http.Options(R"(/.*)", handler);
    http.set_payload_max_length(service.Options().maxBodyBytes);
    http.set_keep_alive_max_count(100000);
    http.set_tcp_nodelay(true);
    http.new_task_queue = [] { return new httplib::ThreadPool(4); };

    // port_ 0 stands for "not bound", so both kinds of bind failure are folded into it.
    if (port == 0) {
        port_ = http.bind_to_any_port(host);
        if (port_ < 0) port_ = 0;
    } else {
        port_ = http.bind_to_port(host, port) ? port : 0;
    }
    if (port_ == 0) {
        Log::Error("backend: cannot bind " + host + ":" + std::to_string(port));
        return false;
    }
    host_ = host;
    server_->finished = false;
    // The thread holds a raw Server pointer, which stays valid because the destructor joins
    // through Stop before server_ is released.
    thread_ = std::thread([server = server_.get()] {
        server->http.listen_after_bind();
        server->finished = true;
    });
    // stop() is a no-op until the accept loop runs, so wait for it before handing out the port.
    while (!http.is_running() && !server_->finished) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Joining leaves thread_ non-joinable, the state that Start, Stop and IsRunning read as "not
    // started".
    if (server_->finished) {
        thread_.join();
        Log::Error("backend: the HTTP server on " + BaseUrl() + " stopped at once");
        return false;
    }
    Log::Info("backend: serving on " + BaseUrl());
    return true;
}

// Does nothing before a successful Start or on a repeated call.
void ServiceHost::Stop() {
    if (!thread_.joinable()) return;
    server_->http.stop();
    thread_.join();
}

bool ServiceHost::IsRunning() const { return thread_.joinable() && server_->http.is_running(); }

std::string ServiceHost::BaseUrl() const { return "http://" + host_ + ":" + std::to_string(port_); }

}  // namespace engine::backend

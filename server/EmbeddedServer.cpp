/*
 * Runs the HTTP service inside the game's own process and hands it over behind the engine's local
 * service interface. The engine's settings become service options, a small host is built and
 * started on loopback, and the returned wrapper owns it.
 */
#include "server/EmbeddedServer.h"

#include "engine/base/Log.h"
#include "server/http/ServiceHost.h"

namespace server {
namespace {

class EmbeddedServer final : public engine::backend::LocalService {
public:
    explicit EmbeddedServer(std::unique_ptr<ServiceHost> host) : host_(std::move(host)) {}
    std::string BaseUrl() const override { return host_->BaseUrl(); }

private:
    // Sole owner: destroying the wrapper destroys the host, whose destructor stops the event loops
    // and closes the connections.
    std::unique_ptr<ServiceHost> host_;
};

}  // namespace

std::unique_ptr<engine::backend::LocalService> StartEmbeddedServer(const engine::backend::LocalServiceSettings& settings) {
    ServiceOptions options;
    options.databasePath = settings.databasePath;
    options.newPlayerTemplatePath = settings.newPlayerTemplatePath;
    options.contentFolder = settings.contentFolder;
    options.remoteConfig = settings.remoteConfig;
    // One player on this machine: a couple of event-loop threads and a few connections are plenty.
    HostOptions hostOptions;
    hostOptions.threads = 2;
    hostOptions.maxConnections = 64;
    std::unique_ptr<ServiceHost> host;
    try {
        host = std::make_unique<ServiceHost>(options, hostOptions);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("backend: the built-in back end cannot start: ") + e.what());
        return nullptr;
    }
    // Port 0 lets the system pick a free port, which BaseUrl reports afterwards. Start logs a
    // failed bind itself.
    if (!host->Start("127.0.0.1", 0)) return nullptr;
    return std::make_unique<EmbeddedServer>(std::move(host));
}

}  // namespace server

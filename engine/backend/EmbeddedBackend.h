#pragma once
#include "engine/backend/BackendClient.h"
#include "engine/backend/LocalService.h"
#include "engine/core/CommandLine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::backend {

// How the game reaches its back end.
struct BackendLaunchOptions {
    // "--backend URL": a stand-alone server; empty starts the service inside the game.
    std::string backendUrl;
    // "--data-dir PATH": the user's data folder (credentials, embedded database, config cache);
    // empty uses engine::DefaultDataPath().
    std::string dataFolder;
    // The new player's record for the embedded service (the game's content ships it).
    std::string newPlayerTemplatePath;
    // The game's data folder for the embedded service (the photo ids a save may own).
    std::string contentFolder;
    // Starts the embedded service (the executable links one in); without it, and without a
    // backend URL, the game runs signed out.
    LocalServiceStarter startLocalService;
    // Remote configuration of the embedded service.
    std::map<std::string, std::string> remoteConfig = {{"googleVersion", "1.0.0"}};
};

// The back end's rows of the game's flag table: "--backend URL" (http://HOST:PORT, a trailing
// '/' dropped) and "--data-dir PATH", read into `options` (which must outlive the rows).
std::vector<Flag> BackendFlags(BackendLaunchOptions& options);

// Picks "--backend URL" and "--data-dir PATH" (also "--flag=value") out of a whole command line
// into `options`; other arguments are left alone. False (and a log line) when a flag lacks its
// value or the URL is not "http://HOST:PORT".
bool ParseBackendArguments(int argc, const char* const* argv, BackendLaunchOptions& options);

// A running back end: the client SDK (installed as the default app while this lives) and, for the
// embedded default, the service on an ephemeral loopback port. Destroying it uninstalls the SDK,
// fails calls still waiting, then stops the service.
class BackendHandle {
public:
    BackendHandle(std::unique_ptr<LocalService> local, std::shared_ptr<BackendClient> client, std::string baseUrl);
    ~BackendHandle();
    BackendHandle(const BackendHandle&) = delete;
    BackendHandle& operator=(const BackendHandle&) = delete;

    // False when the embedded service could not start (the game then runs signed out).
    bool IsReady() const { return client_ != nullptr; }
    // "http://127.0.0.1:PORT" of the service in use; empty when not ready.
    const std::string& BaseUrl() const { return baseUrl_; }
    bool IsEmbedded() const { return host_ != nullptr; }
    const std::shared_ptr<BackendClient>& Client() const { return client_; }

private:
    std::unique_ptr<LocalService> host_;
    std::shared_ptr<BackendClient> client_;
    std::string baseUrl_;
};

// Starts the back end the options ask for and installs its SDK as App's default. Never null.
std::unique_ptr<BackendHandle> StartBackend(const BackendLaunchOptions& options);

}  // namespace engine::backend

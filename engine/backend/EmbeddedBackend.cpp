/*
 * Reads the back-end launch flags and connects a client either to a given server or to a service
 * started in this process. StartBackend hands both to a BackendHandle, which publishes the client
 * and its address through App. The handle owns them, and its destructor takes them down in the
 * opposite order of their use: client first, then service.
 */
#include "engine/backend/EmbeddedBackend.h"

#include "engine/backend/App.h"
#include "engine/base/Log.h"
#include "engine/core/CommandLine.h"
#include "engine/platform/DataPath.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

namespace engine::backend {
namespace {

// Plain http with a host, an optional port and at most one closing slash; https or a longer path
// is refused.
bool IsServiceUrl(const std::string& url) {
    static const std::regex pattern(R"(^http://[A-Za-z0-9.\-]+(:[0-9]{1,5})?/?$)");
    return std::regex_match(url, pattern);
}

}  // namespace

// The handlers hold a reference to options, so options must outlive the returned flags. An empty
// string means the value was accepted; other text is the problem to report.
std::vector<Flag> BackendFlags(BackendLaunchOptions& options) {
    return {
        {"--backend", Flag::Kind::Value, [&options](const std::string& value) -> std::string {
             if (!IsServiceUrl(value)) return "--backend needs http://HOST:PORT, got " + value;
             options.backendUrl = value.back() == '/' ? value.substr(0, value.size() - 1) : value;
             return {};
         }},
        {"--data-dir", Flag::Kind::Value, [&options](const std::string& value) -> std::string {
             if (value.empty()) return "--data-dir needs a folder";
             options.dataFolder = value;
             return {};
         }},
    };
}

bool ParseBackendArguments(int argc, const char* const* argv, BackendLaunchOptions& options) {
    const std::string problem = ReadFlags(Arguments(argc, argv), BackendFlags(options), UnknownFlags::Skip);
    if (problem.empty()) return true;
    Log::Error("backend: " + problem);
    return false;
}

// The address is kept only when there is a client. The test reads the member client_, as the
// parameter has been moved from, so client_ must be initialised before baseUrl_.
BackendHandle::BackendHandle(std::unique_ptr<LocalService> host, std::shared_ptr<BackendClient> client,
                             std::string baseUrl)
    : host_(std::move(host)), client_(std::move(client)), baseUrl_(client_ ? std::move(baseUrl) : std::string()) {
    App::SetDefaultSdk(client_);
    App::SetServiceAddress(baseUrl_);
}

BackendHandle::~BackendHandle() {
    // Cleared only while it is still this handle's own, so an SDK set later by someone else stays
    // in place.
    if (App::DefaultSdk() == client_) App::SetDefaultSdk(nullptr);
    if (App::ServiceAddress() == baseUrl_) App::SetServiceAddress("");
    // Managers may still hold the SDK; stop its worker and close its connection before the
    // service goes away.
    if (client_) client_->Shutdown();
    client_.reset();
    host_.reset();
}

// Returns a handle in every case; when no service is available it is an empty one without a
// client.
std::unique_ptr<BackendHandle> StartBackend(const BackendLaunchOptions& options) {
    const std::string folder = options.dataFolder.empty() ? DefaultDataPath() : options.dataFolder;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    ::chmod(folder.c_str(), S_IRWXU);  // the folder holds the player's token

    std::unique_ptr<LocalService> host;
    std::string url = options.backendUrl;
    // A given address wins: the built-in service starts only when there is none.
    if (url.empty()) {
        if (!options.startLocalService) {
            Log::Error("backend: no back end: neither --backend nor a built-in service is given");
            return std::make_unique<BackendHandle>(nullptr, nullptr, "");
        }
        LocalServiceSettings service;
        service.databasePath = folder + "/backend.db";
        service.newPlayerTemplatePath = options.newPlayerTemplatePath;
        service.contentFolder = options.contentFolder;
        service.remoteConfig = options.remoteConfig;
        host = options.startLocalService(service);
        if (!host) return std::make_unique<BackendHandle>(nullptr, nullptr, "");
        url = host->BaseUrl();
    } else {
        Log::Info("backend: using the server at " + url);
    }

    ClientOptions client;
    client.transport = MakeHttpTransport(url);
    client.credentialsPath = folder + "/credentials.json";
    client.configCachePath = folder + "/remote-config.json";
    return std::make_unique<BackendHandle>(std::move(host), std::make_shared<BackendClient>(std::move(client)), url);
}

}  // namespace engine::backend

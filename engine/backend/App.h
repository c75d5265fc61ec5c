#pragma once
#include "engine/backend/BackendSdk.h"

#include <memory>

namespace engine::backend {

// The back-end app: a handle on the SDK that the process installed as its default.
class App {
public:
    // The default app (bound to whatever SDK is installed at this moment, possibly none).
    static App DefaultInstance();
    // Installs the SDK that DefaultInstance hands out (main does this; tests install scripted ones).
    static void SetDefaultSdk(std::shared_ptr<BackendSdk> sdk);
    static std::shared_ptr<BackendSdk> DefaultSdk();
    // The web address ("http://HOST:PORT") of the back end in use, for the pages it serves;
    // empty while there is none. The running back end sets it.
    static void SetServiceAddress(std::string url);
    static std::string ServiceAddress();

    // Checks the default SDK's prerequisites; UnavailableNoService when none is installed.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();

    const std::shared_ptr<BackendSdk>& Sdk() const { return sdk_; }

private:
    explicit App(std::shared_ptr<BackendSdk> sdk) : sdk_(std::move(sdk)) {}
    std::shared_ptr<BackendSdk> sdk_;
};

}  // namespace engine::backend

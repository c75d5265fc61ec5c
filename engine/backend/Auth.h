#pragma once
#include "engine/backend/App.h"
#include "engine/core/OrderedJson.h"

namespace engine::backend {

// Anonymous authentication of an app.
class Auth {
public:
    static Auth GetAuth(const App& app) { return Auth(app.Sdk()); }

    // None while nobody is signed in (or the app has no SDK).
    std::optional<AuthUser> CurrentUser() const { return sdk_ ? sdk_->CurrentUser() : std::nullopt; }
    Task<std::optional<AuthUser>> SignInAnonymouslyAsync() const;
    void SignOut() const {
        if (sdk_) sdk_->SignOut();
    }

private:
    explicit Auth(std::shared_ptr<BackendSdk> sdk) : sdk_(std::move(sdk)) {}
    std::shared_ptr<BackendSdk> sdk_;
};

// Callable functions of an app in one region.
class Functions {
public:
    static Functions GetInstance(const App& app, std::string region) { return Functions(app.Sdk(), std::move(region)); }

    // The function's result data; fails with BackendError.
    // `data` is read before the call returns (BackendSdk::CallFunction).
    Task<engine::OrderedJson> CallAsync(std::string name, const engine::OrderedJson& data) const;
    const std::string& Region() const { return region_; }

private:
    Functions(std::shared_ptr<BackendSdk> sdk, std::string region) : sdk_(std::move(sdk)), region_(std::move(region)) {}
    std::shared_ptr<BackendSdk> sdk_;
    std::string region_;
};

}  // namespace engine::backend

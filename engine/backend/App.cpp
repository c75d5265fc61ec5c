/*
 * Keeps the process-wide default SDK and service address behind one mutex, and hands out copies.
 * An App keeps the SDK it was created with, even after another is installed.
 */
#include "engine/backend/App.h"

#include <mutex>

namespace engine::backend {
namespace {
std::mutex g_mutex;
std::shared_ptr<BackendSdk> g_default;
std::string g_serviceAddress;
}  // namespace

App App::DefaultInstance() { return App(DefaultSdk()); }

void App::SetDefaultSdk(std::shared_ptr<BackendSdk> sdk) {
    std::lock_guard lock(g_mutex);
    g_default = std::move(sdk);
}

std::shared_ptr<BackendSdk> App::DefaultSdk() {
    std::lock_guard lock(g_mutex);
    return g_default;
}

void App::SetServiceAddress(std::string url) {
    std::lock_guard lock(g_mutex);
    g_serviceAddress = std::move(url);
}

std::string App::ServiceAddress() {
    std::lock_guard lock(g_mutex);
    return g_serviceAddress;
}

Task<DependencyStatus> App::CheckAndFixDependenciesAsync() {
    // DefaultSdk has released the lock by the time the SDK runs, so the SDK can call App's static
    // methods without deadlocking.
    if (auto sdk = DefaultSdk()) return sdk->CheckAndFixDependencies();
    // Still answered through the main-thread queue like every other awaited call.
    TaskCompletionSource<DependencyStatus> source;
    source.SetResult(DependencyStatus::UnavailableNoService);
    return source.GetTask();
}

}  // namespace engine::backend

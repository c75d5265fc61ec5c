/*
 * Keeps one process-wide loader behind a mutex: the first request builds a file loader with its
 * default root and workers, and later callers share it until it is replaced.
 */
#include <mutex>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/FileAssetLoader.h"

namespace engine {
namespace {
std::mutex g_loaderMutex;
std::shared_ptr<IAssetLoader> g_loader;
}  // namespace

std::shared_ptr<IAssetLoader> Assets::Loader() {
    std::lock_guard lock(g_loaderMutex);
    if (!g_loader) g_loader = std::make_shared<FileAssetLoader>();
    return g_loader;
}

void Assets::SetLoader(std::shared_ptr<IAssetLoader> loader) {
    std::lock_guard lock(g_loaderMutex);
    g_loader = std::move(loader);
}

}  // namespace engine

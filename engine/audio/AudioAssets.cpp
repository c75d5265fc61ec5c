/*
 * Turns a sound's resource path into a file in the content folder and makes a clip from it. Clip
 * relies on Resolve, which asks Folder anew each time, so a folder set later applies from the next
 * lookup. An unusable path or missing file gives an empty result.
 */
#include "engine/audio/AudioAssets.h"

#include <mutex>
#include <string>
#include <system_error>

#include "engine/platform/AssetRoot.h"

namespace engine {

namespace {

std::mutex g_folderMutex;
std::filesystem::path g_folder;  // set for a run that takes its sounds from elsewhere

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code overload reports failure as false instead of throwing.
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::filesystem::path AudioAssets::Folder() {
    std::unique_lock lock(g_folderMutex);
    std::filesystem::path folder = g_folder;
    // Unlocked first so that AssetRoot::Get does not run under this mutex.
    lock.unlock();
    return folder.empty() ? AssetRoot::Get() : folder;
}

void AudioAssets::SetFolder(std::filesystem::path folder) {
    std::lock_guard lock(g_folderMutex);
    g_folder = std::move(folder);
}

std::filesystem::path AudioAssets::Resolve(std::string_view resourcePath,
                                           std::initializer_list<const char*> extensions) {
    const std::filesystem::path folder = Folder();
    const std::filesystem::path relative(resourcePath);
    // Resource paths stay inside the content folder.
    if (folder.empty() || resourcePath.empty() || relative.is_absolute()) {
        return {};
    }
    for (const auto& part : relative) {
        // Compares whole path parts: "a/../b" is refused, while a name such as "a..b" passes.
        if (part == "..") {
            return {};
        }
    }
    const std::filesystem::path base = folder / relative;
    if (IsFile(base)) {
        return base;
    }
    for (const char* ext : extensions) {
        std::filesystem::path withExt = base;
        // Appends rather than replaces, so "hit.v2" becomes "hit.v2.wav".
        withExt += ext;
        if (IsFile(withExt)) {
            return withExt;
        }
    }
    return {};
}

std::shared_ptr<AudioClip> AudioAssets::Clip(std::string_view resourcePath) {
    const std::filesystem::path file = Resolve(resourcePath, {".wav", ".ogg"});
    if (file.empty()) {
        return nullptr;
    }
    // The second argument comes from the requested path, not the file found: "sfx/hit" gives
    // "hit".
    return AudioClip::FromFile(file, std::filesystem::path(resourcePath).filename().string());
}

}  // namespace engine

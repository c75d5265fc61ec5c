#include "engine/audio/AudioAssets.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

namespace {

bool IsFolder(const std::filesystem::path& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

}  // namespace

std::filesystem::path AudioAssets::Folder() {
    if (const char* env = std::getenv("LUMARO_ASSETS"); env && *env) {
        return IsFolder(env) ? std::filesystem::path(env) : std::filesystem::path();
    }
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path exeDir = std::filesystem::path(base).parent_path();  // drops the trailing '/'
        SDL_free(base);
        for (const auto& candidate : {exeDir / "assets", exeDir.parent_path() / "assets"}) {
            if (IsFolder(candidate)) {
                return candidate;
            }
        }
    }
    if (IsFolder("assets")) {
        return std::filesystem::absolute("assets");
    }
    return {};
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
    return AudioClip::FromFile(file, std::filesystem::path(resourcePath).filename().string());
}

}  // namespace engine

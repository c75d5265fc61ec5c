/*
 * Finds the folder that content is loaded from and remembers the answer for the process. Get takes
 * the lock on one shared record, prefers a folder given to Set, and otherwise runs Find over
 * ThisProcess when no answer is stored or the environment variable has changed. Find itself
 * touches none of that record, so it needs no lock.
 */
#include "engine/platform/AssetRoot.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/base/Log.h"

namespace engine {
namespace {

bool IsFolder(const std::filesystem::path& p) {
    // With the error code, a missing or unreadable path answers false instead of throwing.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_directory(p, ec);
}

std::string Environment() {
    const char* env = std::getenv("LUMARO_ASSETS");
    return env ? env : "";
}

struct Found {
    std::mutex mutex;
    std::optional<std::filesystem::path> chosen;
    std::optional<std::filesystem::path> root;  // the search's answer
    std::string environment;                    // $LUMARO_ASSETS when it was made
};

Found& State() {
    static Found found;
    return found;
}

}  // namespace

std::filesystem::path AssetRoot::Find(const AssetSearch& search) {
    if (search.chosen) return *search.chosen;
    if (!search.environment.empty()) {
        if (IsFolder(search.environment)) return search.environment;
        Log::Warning("LUMARO_ASSETS names no folder ('" + search.environment +
                     "'); looking for the assets folder beside the program");
    }
    if (!search.executableFolder.empty()) {
        // From /a/build/bin this tries /a/build/bin/assets, /a/build/assets, /a/assets and then
        // /assets.
        for (auto dir = search.executableFolder; !dir.empty(); dir = dir.parent_path()) {
            if (IsFolder(dir / "assets")) return dir / "assets";
            // The parent of a root is the root itself, so without this the loop would never end; a
            // relative path ends by becoming empty.
            if (dir == dir.root_path()) break;
        }
    }
    const std::filesystem::path working = search.workingFolder / "assets";
    if (!IsFolder(working))
        Log::Warning("no assets folder beside the program, above it or in the working folder; looking in " +
                     working.string());
    return working;
}

AssetSearch AssetRoot::ThisProcess() {
    AssetSearch search;
    search.environment = Environment();
    if (char* base = SDL_GetBasePath()) {
        search.executableFolder = std::filesystem::path(base).parent_path();  // drops the trailing '/'
        SDL_free(base);
    }
    std::error_code ec;
    search.workingFolder = std::filesystem::current_path(ec);
    return search;
}

std::filesystem::path AssetRoot::Get() {
    Found& found = State();
    std::lock_guard lock(found.mutex);
    if (found.chosen) return *found.chosen;
    if (std::string environment = Environment(); !found.root || environment != found.environment) {
        AssetSearch search = ThisProcess();
        found.root = Find(search);
        // Kept even when the variable named no folder, so an unchanged bad value does not repeat
        // the search and its warning.
        found.environment = std::move(search.environment);
    }
    return *found.root;
}

void AssetRoot::Set(std::filesystem::path root) {
    Found& found = State();
    std::lock_guard lock(found.mutex);
    found.chosen = std::move(root);
}

void AssetRoot::Reset() {
    Found& found = State();
    std::lock_guard lock(found.mutex);
    found.chosen.reset();
    // Clearing the answer is enough to force a new search; the stored environment value is
    // compared only when an answer exists.
    found.root.reset();
}

}  // namespace engine

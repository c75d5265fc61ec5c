#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What a search for the game's content folder looks at (AssetRoot::Find), in its order.
struct AssetSearch {
    // The folder the program set (AssetRoot::Set): taken as it is, even when it does not exist
    // (a run that leaves its content out on purpose).
    std::optional<std::filesystem::path> chosen;
    // $LUMARO_ASSETS; empty when it is not set.
    std::string environment;
    // The running program's folder; empty when it is not known.
    std::filesystem::path executableFolder;
    // The working folder.
    std::filesystem::path workingFolder;
};

// The game's content folder ("assets"), the one that pictures, texts and sounds alike are loaded
// from. Safe to use from any thread.
class AssetRoot {
public:
    AssetRoot() = delete;

    // The folder this process uses: the search over ThisProcess(), made once and again only after
    // Set, Reset or a change of $LUMARO_ASSETS.
    static std::filesystem::path Get();
    // Uses this folder from now on (tests, tools), whatever the search would find.
    static void Set(std::filesystem::path root);
    // Forgets Set and the search's answer: the next Get searches again.
    static void Reset();

    // The search: the chosen folder; else $LUMARO_ASSETS when it names a folder (when it names
    // none, a warning says so and the search goes on); else an "assets" folder in the program's
    // folder or in one of the folders above it (a build folder sits inside the source tree);
    // else "assets" in the working folder. When none of them exists, a warning says so and the
    // answer is "assets" in the working folder, where every lookup then fails with its own warning.
    static std::filesystem::path Find(const AssetSearch& search);
    // What this process searches: no chosen folder, its environment, its executable's folder
    // and its working folder.
    static AssetSearch ThisProcess();
};

}  // namespace engine

#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Finds sound files by resource path ("Sound/BGM/Title") under the game's content folder, the
// one pictures and texts come from (engine/platform/AssetRoot.h).
class AudioAssets {
public:
    // The content folder, or the folder set with SetFolder.
    static std::filesystem::path Folder();
    // Takes the sounds from this folder instead (a run that leaves its sounds out names one
    // without any); empty goes back to the content folder.
    static void SetFolder(std::filesystem::path folder);
    // The file of a resource path: the path as given, else with ".wav", else ".ogg" (or ".json"
    // for data). Empty when no file exists.
    static std::filesystem::path Resolve(std::string_view resourcePath, std::initializer_list<const char*> extensions);
    // A clip for the sound at a resource path (not loaded yet), or nullptr when there is no file.
    static std::shared_ptr<AudioClip> Clip(std::string_view resourcePath);
};

}  // namespace engine

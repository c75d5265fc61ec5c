#pragma once
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Finds sound files by resource path ("Sound/BGM/Title") under the game's content folder, until
// sounds are loaded through the engine's resources.
class AudioAssets {
public:
    // The content folder: $LUMARO_ASSETS when set, else "assets" next to the executable or one
    // folder above it, else "assets" under the working folder. Empty when none exists.
    static std::filesystem::path Folder();
    // The file of a resource path: the path as given, else with ".wav", else ".ogg" (or ".json"
    // for data). Empty when no file exists.
    static std::filesystem::path Resolve(std::string_view resourcePath, std::initializer_list<const char*> extensions);
    // A clip for the sound at a resource path (not loaded yet), or nullptr when there is no file.
    static std::shared_ptr<AudioClip> Clip(std::string_view resourcePath);
};

}  // namespace engine

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/data/sound/CustomAudioClip.h"

namespace Parvell::Sound {

// The sound data asset: the clip and volume of each music track and effect. Stored as JSON
// ({"bgmClips": [{"Name": "Title", "Clip": "Sound/BGM/Title", "Volume": 0.7}, ...],
//   "sfxClips": [...]}), clips named by resource path.
struct SoundData {
    std::vector<BgmClip> bgmClips;
    std::vector<SfxClip> sfxClips;

    // Loads the asset at a resource path ("Sound/SoundData"). A missing or malformed file gives
    // an error line and empty lists; an entry with an unknown name or a clip file that does not
    // exist gives a warning and is left out. Clips are not loaded yet.
    static SoundData Load(std::string_view resourcePath);
    // The same from the file's text; `origin` names it in log lines.
    static SoundData Parse(const std::string& text, std::string_view origin);
};

}  // namespace Parvell::Sound

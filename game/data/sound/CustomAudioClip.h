#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/data/sound/BGMType.h"
#include "game/data/sound/SFXTpye.h"

namespace Parvell::Sound {

// One entry of the sound data: a track or effect, its clip and its volume.
template <class T>
struct CustomAudioClip {
    T Name{};
    std::shared_ptr<engine::AudioClip> Clip;
    float Volume = 1.0f;
};

using BgmClip = CustomAudioClip<BGMType>;
using SfxClip = CustomAudioClip<SFXTpye>;

}  // namespace Parvell::Sound

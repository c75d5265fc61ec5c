// Sound files are judged from their header, then decoded and converted by the mixer for the
// open device: any bytes in a clip's file must load within the sound limits or be refused with
// a warning, never crash or take more than a clip at the limits takes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/WaveHeader.h"
#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = fuzzsupport::TempFolder() / "clip.wav";
    // The mixer is opened once, on SDL's dummy driver unless told otherwise: no sound is made,
    // but every clip is converted for the device as in the game.
    static const bool opened = [] {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Log::Capture quiet;
        engine::AudioDevice::EnsureOpen();
        return !engine::AudioDevice::IsSilent();
    }();
    engine::Log::Capture quiet;
    fuzzsupport::WriteFile(file, fuzzsupport::Text(data, size));
    auto clip = engine::AudioClip::FromFile(file);
    if (clip->LoadAudioData()) {
        if (clip->Length() > engine::SoundLimits::kMaxSeconds + 1) std::abort();
        if (opened && !clip->Chunk()) std::abort();   // a loaded clip has the mixer's copy
    }
    return 0;
}

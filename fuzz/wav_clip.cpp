// Sound files are read for their length and format before anything plays: any bytes in a clip's
// file must load or fail with a warning, never crash.
#include <cstddef>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file = fuzzsupport::TempFolder() / "clip.wav";
    engine::Log::Capture quiet;
    fuzzsupport::WriteFile(file, fuzzsupport::Text(data, size));
    auto clip = engine::AudioClip::FromFile(file);
    if (clip->LoadAudioData()) {
        clip->Length();
        clip->Chunk();  // silent: no device is open
    }
    return 0;
}

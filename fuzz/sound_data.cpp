// The sound data asset names the game's music and effects: any text must give lists of the
// clips it names correctly (the rest logged and left out), never a crash.
#include <cstdlib>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/data/sound/SoundData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Clip paths resolve against the shipped sounds, so entries that name them are read whole.
    static const bool assets = setenv("LUMARO_ASSETS", LUMARO_SOURCE_DIR "/assets", 0) == 0;
    (void)assets;
    engine::Log::Capture quiet;
    Parvell::Sound::SoundData::Parse(std::string(fuzzsupport::Text(data, size)), "fuzz");
    return 0;
}

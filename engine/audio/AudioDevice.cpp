#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

struct DeviceState {
    bool tried = false;       // EnsureOpen has run since the last Close
    bool open = false;        // the mixer is open
    bool forceSilent = false;
    bool warned = false;      // the no-device warning is given once until Close
    int frequency = 0;
    int outputChannels = 0;
    int bytesPerSample = 0;
    int generation = 0;
    std::vector<bool> taken;  // per mixer channel
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

constexpr int kOutputFrequency = 44100;
constexpr int kChunkSize = 1024;
constexpr int kFirstChannels = 16;

void TryOpen(DeviceState& s) {
    s.tried = true;
    if (s.forceSilent) {
        return;
    }
    if (Mix_OpenAudio(kOutputFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        if (!s.warned) {
            s.warned = true;
            Log::Warning(std::string("Audio: no audio device could be opened (") + Mix_GetError() +
                         "); sound is silent");
        }
        // Mix_OpenAudio may have started the audio subsystem before failing.
        if (SDL_WasInit(SDL_INIT_AUDIO)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    s.open = true;
    s.frequency = frequency;
    s.outputChannels = channels;
    s.bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    ++s.generation;
    // Sources keep their channel numbers across a reopen, so allocate what is already handed out.
    int wanted = static_cast<int>(s.taken.size()) > kFirstChannels ? static_cast<int>(s.taken.size()) : kFirstChannels;
    Mix_AllocateChannels(wanted);
}

}  // namespace

void AudioDevice::EnsureOpen() {
    DeviceState& s = State();
    // Someone shut SDL's audio down under us (SDL_Quit): forget the mixer and open again.
    if (s.open && !SDL_WasInit(SDL_INIT_AUDIO)) {
        s.open = false;
        s.tried = false;
    }
    if (!s.tried) {
        TryOpen(s);
    }
}

bool AudioDevice::IsSilent() {
    EnsureOpen();
    return !State().open;
}

void AudioDevice::ForceSilent(bool silent) {
    DeviceState& s = State();
    s.forceSilent = silent;
    if (silent && s.open) {
        Close();
    }
    if (!silent && !s.open) {
        s.tried = false;
    }
}

void AudioDevice::Close() {
    DeviceState& s = State();
    if (s.open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        if (SDL_WasInit(SDL_INIT_AUDIO)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        ++s.generation;
    }
    s.open = false;
    s.tried = false;
    s.warned = false;
    s.frequency = s.outputChannels = s.bytesPerSample = 0;
}

int AudioDevice::AcquireChannel() {
    EnsureOpen();
    DeviceState& s = State();
    for (std::size_t i = 0; i < s.taken.size(); ++i) {
        if (!s.taken[i]) {
            s.taken[i] = true;
            return static_cast<int>(i);
        }
    }
    // All taken: grow by half again (at least the first block), like a vector.
    std::size_t grown = s.taken.size() < kFirstChannels ? kFirstChannels : s.taken.size() + s.taken.size() / 2;
    int channel = static_cast<int>(s.taken.size());
    s.taken.resize(grown, false);
    s.taken[static_cast<std::size_t>(channel)] = true;
    if (s.open) {
        Mix_AllocateChannels(static_cast<int>(grown));
    }
    return channel;
}

void AudioDevice::ReleaseChannel(int channel) {
    DeviceState& s = State();
    if (channel < 0 || channel >= static_cast<int>(s.taken.size())) {
        return;
    }
    if (s.open) {
        Mix_HaltChannel(channel);
    }
    s.taken[static_cast<std::size_t>(channel)] = false;
}

int AudioDevice::ChannelCount() { return static_cast<int>(State().taken.size()); }

int AudioDevice::ChannelsInUse() {
    int n = 0;
    for (bool t : State().taken) {
        n += t ? 1 : 0;
    }
    return n;
}

int AudioDevice::Frequency() { return State().frequency; }
int AudioDevice::OutputChannels() { return State().outputChannels; }
int AudioDevice::BytesPerSample() { return State().bytesPerSample; }
int AudioDevice::Generation() { return State().generation; }

}  // namespace engine

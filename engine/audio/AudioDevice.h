#pragma once

namespace engine {

// The process's sound output: SDL_mixer on the first device that opens, or a silent backend
// when none does (a machine without sound, CI). Every audio operation works the same on both;
// the silent one just makes no sound. Main thread only.
class AudioDevice {
public:
    // Opens the device on first use (later calls are cheap). When it cannot open, logs one
    // warning and runs silently until Close.
    static void EnsureOpen();
    // True when sound is not actually played (no device, or silence was asked for).
    static bool IsSilent();
    // Keeps the device closed and the backend silent from now on (headless runs, tests);
    // false lets the next EnsureOpen try the device again.
    static void ForceSilent(bool silent);
    // Halts every channel and closes the device; the next use opens it again.
    static void Close();

    // Mixer channels: each playing source owns one. Acquire grows the mixer's channel count
    // when all are taken; a released channel is handed out again.
    static int AcquireChannel();
    static void ReleaseChannel(int channel);
    // Channels the mixer has allocated (taken or free).
    static int ChannelCount();
    // Channels currently owned by sources.
    static int ChannelsInUse();

    // Output format of an open device (0 while silent).
    static int Frequency();
    static int OutputChannels();
    static int BytesPerSample();
    // Changes whenever the device is (re)opened; clips decoded for an older device decode again.
    static int Generation();
};

}  // namespace engine

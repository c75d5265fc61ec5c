#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a WAV file's chunks say about its sound, read without decoding any sample.
struct WaveHeader {
    int formatTag = 0;           // 1: integer PCM
    int channels = 0;
    int frequency = 0;           // sample frames a second
    int bitsPerSample = 0;
    std::int64_t dataBytes = 0;  // of the data chunk, cut to what the file holds
    std::int64_t Frames() const;
    double Seconds() const;
};

// The sounds the game plays: integer PCM of 8 or 16 bits, mono or stereo, at a rate a device
// plays, at most three minutes long. Once converted for the device a clip at these limits takes
// about 32 MB.
struct SoundLimits {
    static constexpr int kMinFrequency = 8000;
    static constexpr int kMaxFrequency = 48000;
    static constexpr int kMaxChannels = 2;
    static constexpr double kMaxSeconds = 180.0;
};

// Whether the bytes begin as a RIFF/WAVE file.
bool IsWave(std::string_view bytes);

// A chunk of RIFF/WAVE bytes: its id, where its 8-byte header starts, and the body length its
// header claims (which may run past the end of the bytes).
struct WaveChunk {
    std::string_view id;
    std::size_t at = 0;
    std::uint32_t claimed = 0;
};

// Calls `visit` with each chunk whose header lies within the bytes, in file order, until it
// returns false; chunks are padded to an even length. The bytes must pass IsWave.
void ForEachWaveChunk(std::string_view bytes, const std::function<bool(const WaveChunk&)>& visit);

// The first format chunk and the first data chunk of RIFF/WAVE bytes; none when there are not
// both, or the format chunk is cut short.
std::optional<WaveHeader> ReadWaveHeader(std::string_view bytes);

// Why a sound of this format may not be decoded (SoundLimits); empty when it may.
std::string SoundRefusal(const WaveHeader& header);

}  // namespace engine

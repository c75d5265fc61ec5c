/*
 * Reads a WAV sound's format and size from its raw bytes and judges whether it may be played,
 * without touching a sample. ForEachWaveChunk walks the chunk headers, ReadWaveHeader picks the
 * format and data chunks out of that walk, and SoundRefusal turns the result into a reason or an
 * empty string. Claimed lengths are not relied on for reading: each read is preceded by a check
 * against the bytes present.
 */
#include "engine/audio/WaveHeader.h"

namespace engine {
namespace {

// Little-endian: 44 AC 00 00 (hex) gives 44100. The cast to uint8_t keeps a char of 0x80 or more
// from being sign-extended over the other bytes. The caller makes sure four bytes are there.
std::uint32_t U32At(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at])) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}

int U16At(std::string_view b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8;
}

}  // namespace

bool IsWave(std::string_view b) { return b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WAVE"; }

void ForEachWaveChunk(std::string_view b, const std::function<bool(const WaveChunk&)>& visit) {
    // Chunks start after the 12 bytes of "RIFF", size and "WAVE"; the bound leaves room for an id
    // and a length.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const WaveChunk chunk{b.substr(at, 4), at, U32At(b, at + 4)};
        if (!visit(chunk)) return;
        // A chunk at 12 claiming 5 bytes is followed by one at 26: 8 of header, 5 of body, 1 of
        // padding.
        at += 8 + std::uint64_t{chunk.claimed} + (chunk.claimed & 1u);
    }
}

std::int64_t WaveHeader::Frames() const {
    // A 16-bit stereo frame takes 4 bytes, so 176400 data bytes make 44100 frames. An incomplete
    // last frame is dropped.
    const std::int64_t frameBytes = static_cast<std::int64_t>(channels) * (bitsPerSample / 8);
    return frameBytes > 0 ? dataBytes / frameBytes : 0;
}

double WaveHeader::Seconds() const { return frequency > 0 ? static_cast<double>(Frames()) / frequency : 0.0; }

std::optional<WaveHeader> ReadWaveHeader(std::string_view b) {
    if (!IsWave(b)) return std::nullopt;
    WaveHeader header;
    bool format = false;
    std::optional<WaveHeader> found;
    ForEachWaveChunk(b, [&](const WaveChunk& chunk) {
        const std::uint64_t claimed = chunk.claimed;
        const std::size_t body = chunk.at + 8;
        const std::uint64_t present = b.size() - body;
        if (chunk.id == "fmt " && !format) {
            // The fields read below end at byte 16 of the body. Stopping here leaves the result
            // empty.
            if (claimed < 16 || present < 16) return false;
            header.formatTag = U16At(b, body);
            header.channels = U16At(b, body + 2);
            // Clearing the top bit keeps the rate from turning negative as an int.
            header.frequency = static_cast<int>(U32At(b, body + 4) & 0x7FFFFFFFu);
            header.bitsPerSample = U16At(b, body + 14);
            format = true;
        } else if (chunk.id == "data") {
            if (!format) return false;   // samples before their format
            // A chunk claiming 1000 bytes with 600 present counts as 600.
            header.dataBytes = static_cast<std::int64_t>(claimed < present ? claimed : present);
            found = header;
            return false;
        }
        return true;
    });
    return found;
}

std::string SoundRefusal(const WaveHeader& h) {
    if (h.formatTag != 1) return "its samples are not integer PCM (format " + std::to_string(h.formatTag) + ")";
    if (h.bitsPerSample != 8 && h.bitsPerSample != 16)
        return "its samples have " + std::to_string(h.bitsPerSample) + " bits; 8 or 16 are played";
    if (h.channels < 1 || h.channels > SoundLimits::kMaxChannels)
        return "it has " + std::to_string(h.channels) + " channels; 1 or 2 are played";
    if (h.frequency < SoundLimits::kMinFrequency || h.frequency > SoundLimits::kMaxFrequency)
        return "it plays at " + std::to_string(h.frequency) + " Hz; a device plays " +
               std::to_string(SoundLimits::kMinFrequency) + " to " + std::to_string(SoundLimits::kMaxFrequency) + " Hz";
    // Exactly 180 s still passes; at 48000 Hz in 16-bit stereo that is 34560000 data bytes.
    if (h.Seconds() > SoundLimits::kMaxSeconds)
        return "it lasts " + std::to_string(static_cast<long long>(h.Seconds())) + " s, longer than " +
               std::to_string(static_cast<int>(SoundLimits::kMaxSeconds)) + " s";
    return {};
}

}  // namespace engine

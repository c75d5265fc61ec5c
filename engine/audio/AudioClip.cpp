#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WaveHeader.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool IsOgg(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0;
}

std::string_view TextOf(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The WAV decoder reserves what a chunk's header claims before it reads the chunk. A chunk
// claiming more than the file holds (a cut-off file, or a hostile one) is cut to the bytes
// there, in a copy, so a few bytes of file never reserve gigabytes. Returns `bytes` when every
// chunk fits, else the mended copy in `mended`. The bytes must be a WAV file.
const std::vector<std::uint8_t>& ChunksWithinFile(const std::vector<std::uint8_t>& bytes,
                                                  std::vector<std::uint8_t>& mended) {
    bool cut = false;
    ForEachWaveChunk(TextOf(bytes), [&](const WaveChunk& chunk) {
        const std::size_t present = bytes.size() - (chunk.at + 8);
        if (chunk.claimed <= present) return true;
        mended = bytes;
        for (int i = 0; i < 4; ++i)
            mended[chunk.at + 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(present >> (8 * i));
        cut = true;
        return false;
    });
    return cut ? mended : bytes;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// A 16-bit mono PCM WAV file in memory, so generated clips take the same road as files.
std::vector<std::uint8_t> EncodeWave(const std::vector<float>& samples, int frequency) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, static_cast<std::uint32_t>(frequency));
    PutU32(out, static_cast<std::uint32_t>(frequency * 2));
    PutU16(out, 2);
    PutU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataBytes);
    for (float s : samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        PutU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromFile(std::filesystem::path path, std::string name) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = name.empty() ? path.stem().string() : std::move(name);
    clip->path_ = std::move(path);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& samples,
                                                  int frequency) {
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->memory_ = EncodeWave(samples, frequency > 0 ? frequency : 22050);
    clip->LoadAudioData();
    return clip;
}

AudioClip::~AudioClip() { FreeChunk(); }

bool AudioClip::LoadAudioData() {
    if (state_ == AudioDataLoadState::Loaded) {
        return true;
    }
    state_ = AudioDataLoadState::Loading;
    state_ = Decode() ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed;
    return state_ == AudioDataLoadState::Loaded;
}

void AudioClip::UnloadAudioData() {
    FreeChunk();
    frames_ = 0;
    frequency_ = channels_ = 0;
    state_ = AudioDataLoadState::Unloaded;
}

float AudioClip::Length() const {
    return frequency_ > 0 ? static_cast<float>(static_cast<double>(frames_) / frequency_) : 0.0f;
}

bool AudioClip::Decode() {
    std::vector<std::uint8_t> fileBytes;
    const std::vector<std::uint8_t>* bytes = &memory_;
    const std::string origin = "'" + name_ + "'" + (path_.empty() ? "" : " (" + path_.string() + ")");
    const auto refuse = [&](const std::string& why) {
        Log::Warning("Audio: clip " + origin + " is refused: " + why);
        return false;
    };
    if (memory_.empty()) {
        // A file larger than the longest sound at the highest rate is not read at all.
        constexpr std::uintmax_t kMaxFileBytes = static_cast<std::uintmax_t>(SoundLimits::kMaxSeconds) *
                                                     SoundLimits::kMaxFrequency * SoundLimits::kMaxChannels * 2 +
                                                 (std::uintmax_t{1} << 20);
        std::error_code error;
        if (const auto size = std::filesystem::file_size(path_, error); !error && size > kMaxFileBytes)
            return refuse("it holds " + std::to_string(size) + " bytes, more than the longest sound takes");
        if (!ReadFile(path_, fileBytes)) {
            Log::Warning("Audio: cannot read clip '" + path_.string() + "'");
            return false;
        }
        bytes = &fileBytes;
    }

    // Judged from the header before anything decodes it: the mixer converts a clip to the
    // device's rate at once, so a few bytes at 1 Hz would become gigabytes.
    const std::string_view view = TextOf(*bytes);
    if (!IsWave(view)) return refuse(IsOgg(*bytes) ? "it is an OGG file; only WAV files are played" : "it is not a WAV file");
    const auto header = ReadWaveHeader(view);
    if (!header) {
        Log::Warning("Audio: cannot decode clip " + origin + ": its format or data chunk is missing or cut short");
        return false;
    }
    if (const std::string why = SoundRefusal(*header); !why.empty()) return refuse(why);

    std::vector<std::uint8_t> mended;
    bytes = &ChunksWithinFile(*bytes, mended);  // for the mixer below too
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    const bool decoded = SDL_LoadWAV_RW(rw, 0, &spec, &buffer, &length) != nullptr;
    SDL_RWclose(rw);
    if (!decoded) {
        Log::Warning("Audio: cannot decode clip '" + name_ + "': " + SDL_GetError());
        return false;
    }
    SDL_FreeWAV(buffer);
    // The decoder must have read the sound the header check passed, before the mixer converts it.
    WaveHeader read;
    read.formatTag = SDL_AUDIO_ISFLOAT(spec.format) ? 3 : 1;
    read.channels = spec.channels;
    read.frequency = spec.freq;
    read.bitsPerSample = SDL_AUDIO_BITSIZE(spec.format);
    read.dataBytes = length;
    if (const std::string why = SoundRefusal(read); !why.empty()) return refuse("as decoded, " + why);
    // The length comes from the source data itself, so it is the same with and without a device.
    frames_ = read.Frames();
    frequency_ = spec.freq;
    channels_ = spec.channels;

    FreeChunk();
    if (!AudioDevice::IsSilent()) {
        // Closed here rather than by the mixer: some of its decoders keep what they were handed
        // when a file turns out broken.
        rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        chunk_ = Mix_LoadWAV_RW(rw, 0);
        SDL_RWclose(rw);
        if (!chunk_) {
            Log::Warning("Audio: cannot decode clip '" + name_ + "': " + Mix_GetError());
            return false;
        }
        // The mixer hands over its conversion's working buffer, four times the converted sound
        // for a 22 kHz mono clip played at 44.1 kHz in stereo, most of it written: the clip keeps
        // only the sound.
        if (chunk_->allocated && chunk_->alen > 0) {
            if (void* exact = SDL_realloc(chunk_->abuf, chunk_->alen)) chunk_->abuf = static_cast<Uint8*>(exact);
        }
        chunkGeneration_ = AudioDevice::Generation();
    }
    return true;
}

Mix_Chunk* AudioClip::Chunk() {
    if (state_ != AudioDataLoadState::Loaded || AudioDevice::IsSilent()) {
        return nullptr;
    }
    if (chunk_ && chunkGeneration_ == AudioDevice::Generation()) {
        return chunk_;
    }
    // The device was reopened since this clip was decoded: decode it for the new one.
    if (!Decode()) {
        state_ = AudioDataLoadState::Failed;
        return nullptr;
    }
    return chunk_;
}

void AudioClip::FreeChunk() {
    if (chunk_) {
        // Safe for a chunk of an older device too: the mixer only halts channels it still has.
        Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
    }
    chunkGeneration_ = -1;
}

}  // namespace engine

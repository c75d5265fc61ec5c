#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// A sound's audio data, decoded from a WAV file. Shared by the sources that play it. The load
// state says whether the data is there; a clip that failed to load stays usable and plays
// nothing. Only sounds within SoundLimits are decoded: anything else (another format, a rate no
// device plays, more than three minutes) is refused from its header with one warning naming
// the file.
class AudioClip {
public:
    // A clip for a file; nothing is read until LoadAudioData.
    static std::shared_ptr<AudioClip> FromFile(std::filesystem::path path, std::string name = {});
    // A clip made of mono samples in [-1, 1] (generated sounds, tests); loaded at once.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& samples,
                                                  int frequency);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Checks the header and decodes the data now; true when it is loaded. A refusal or failure
    // logs one warning and leaves the state Failed. Loading a loaded clip does nothing.
    bool LoadAudioData();
    // Frees the decoded data; the clip can be loaded again.
    void UnloadAudioData();
    AudioDataLoadState LoadState() const { return state_; }

    const std::string& Name() const { return name_; }
    const std::filesystem::path& Path() const { return path_; }
    // Length in seconds, sample rate and channel count of the source data (0 until loaded).
    float Length() const;
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    std::int64_t SampleFrames() const { return frames_; }

    // The mixer's copy of the data for the open device, or nullptr (silent, not loaded).
    Mix_Chunk* Chunk();

private:
    AudioClip() = default;
    bool Decode();
    void FreeChunk();

    std::string name_;
    std::filesystem::path path_;
    std::vector<std::uint8_t> memory_;  // the encoded file of a clip made from samples
    AudioDataLoadState state_ = AudioDataLoadState::Unloaded;
    int frequency_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    Mix_Chunk* chunk_ = nullptr;
    int chunkGeneration_ = -1;
};

}  // namespace engine

// Checks the committed sound content: every clip decodes, the music tracks are whole bars long
// and loop over their full length, and the sound data names every track and effect once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "game/data/sound/SoundData.h"
#include "support/SoundTestFiles.h"

namespace {

using Parvell::Sound::BGMType;
using Parvell::Sound::SFXTpye;

const std::filesystem::path kSound = std::filesystem::path(LUMARO_SOURCE_DIR) / "assets" / "Sound";

// Samples of all channels are interleaved, so the vector's size equals the number of frames only
// for mono; the tests check channels before relying on that.
struct Pcm {
    int frequency = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// On a failed load the failure is recorded and an empty Pcm returned; its frequency of 0 then
// stops the calling test at its first ASSERT.
Pcm Decode(const std::filesystem::path& file) {
    Pcm pcm;
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
        ADD_FAILURE() << file << ": " << SDL_GetError();
        return pcm;
    }
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << file;
    pcm.frequency = spec.freq;
    pcm.channels = spec.channels;
    // SDL gives the length in bytes and a sample takes two, so 44,100 bytes become 22,050 samples.
    pcm.samples.resize(length / 2);
    std::memcpy(pcm.samples.data(), buffer, pcm.samples.size() * 2);
    // The buffer belongs to SDL and is released its own way, once the samples have been copied
    // out.
    SDL_FreeWAV(buffer);
    return pcm;
}

// Reads four bytes, lowest first: 22 56 00 00 in hex gives 0x5622, which is 22050. The caller must
// make sure that at + 3 is inside the vector.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

struct Loop {
    std::uint32_t start = 0, end = 0, count = 0;
};

// The first loop of the file's sampler chunk; count 0 when it has none.
Loop ReadLoop(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first 12 bytes are the RIFF header. After it come chunks with a 4-byte name and a 4-byte
    // size, and the condition keeps both readable.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = U32(b, at + 4);
        // 60 bytes are the 36 of fixed fields plus one 24-byte loop record, so a chunk that passes
        // holds every field read below.
        if (std::memcmp(&b[at], "smpl", 4) == 0 && size >= 60 && at + 8 + size <= b.size()) {
            // Within the chunk's data the loop count is at 28 and the first record at 36; the
            // record's start and end lie 8 and 12 bytes in, at 44 and 48.
            return {U32(b, at + 8 + 44), U32(b, at + 8 + 48), U32(b, at + 8 + 28)};
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return {};
}

struct TrackCase {
    BGMType type;
    int bpm;
    int bars;
};

TEST(SoundContentTest, MusicTracksAreSeamlessLoopsOfWholeBars) {
    const TrackCase tracks[] = {
        {BGMType::Title, 90, 8}, {BGMType::Lobby, 120, 12}, {BGMType::MiniGame, 140, 12}, {BGMType::Fever, 175, 16}};
    for (const TrackCase& t : tracks) {
        const auto file = kSound / "BGM" / (std::string(ToString(t.type)) + ".wav");
        SCOPED_TRACE(file.string());
        const Pcm pcm = Decode(file);
        ASSERT_EQ(pcm.frequency, 22050);
        ASSERT_EQ(pcm.channels, 1);
        // Frames per beat, times four beats, times bars. Title at 90 bpm has 14,700 frames a beat,
        // so 8 bars are 470,400 frames or about 21.3 s. All four tempos divide 1,323,000 without a
        // remainder; one that did not would be rounded down here.
        const std::size_t frames = static_cast<std::size_t>(22050 * 60 / t.bpm) * 4 * t.bars;
        ASSERT_EQ(pcm.samples.size(), frames);
        const double seconds = static_cast<double>(frames) / 22050;
        EXPECT_GE(seconds, 20.0);
        EXPECT_LE(seconds, 40.0);

        const Loop loop = ReadLoop(file);
        EXPECT_EQ(loop.count, 1u);
        EXPECT_EQ(loop.start, 0u);
        // The loop's end names the last frame played, not the one after it, hence the minus one.
        EXPECT_EQ(loop.end, frames - 1);

        // The music runs on through the loop point: no fade at the end, and the step from the
        // last sample to the first is no bigger than the steps inside the track.
        int largestStep = 0;
        for (std::size_t i = 1; i < frames; ++i) {
            largestStep = std::max(largestStep, std::abs(pcm.samples[i] - pcm.samples[i - 1]));
        }
        EXPECT_LE(std::abs(pcm.samples.front() - pcm.samples.back()), largestStep);
        double tail = 0;
        // 1,102 frames, about the last 50 ms. Their root mean square must exceed 1 % of full
        // scale, roughly 328 of 32,767.
        const std::size_t tailFrames = 22050 / 20;
        for (std::size_t i = frames - tailFrames; i < frames; ++i) {
            tail += static_cast<double>(pcm.samples[i]) * pcm.samples[i];
        }
        EXPECT_GT(std::sqrt(tail / tailFrames) / 32767.0, 0.01) << "the track fades out before its loop point";
    }
}

TEST(SoundContentTest, EffectsAreShortMonoClipsEndingInSilence) {
    for (std::string_view name : Parvell::Sound::kSFXTpyeNames) {
        const auto file = kSound / "SFX" / (std::string(name) + ".wav");
        SCOPED_TRACE(file.string());
        const Pcm pcm = Decode(file);
        ASSERT_EQ(pcm.frequency, 22050);
        ASSERT_EQ(pcm.channels, 1);
        const double seconds = static_cast<double>(pcm.samples.size()) / 22050;
        EXPECT_GE(seconds, 0.05);
        EXPECT_LE(seconds, 1.5);
        // The last sample must be under about 0.3 % of full scale, so that the clip does not stop
        // with an audible click.
        EXPECT_LT(std::abs(pcm.samples.back()), 100);
        EXPECT_EQ(ReadLoop(file).count, 0u);
    }
}

TEST(SoundContentTest, SoundDataNamesEveryTrackAndEffectOnceWithALoadableClip) {
    testsupport::ScopedEnv assets("LUMARO_ASSETS", (std::filesystem::path(LUMARO_SOURCE_DIR) / "assets").string());
    engine::AudioDevice::ForceSilent(true);
    const auto data = Parvell::Sound::SoundData::Load("Sound/SoundData");

    std::set<BGMType> tracks;
    for (const auto& entry : data.bgmClips) {
        // insert reports false for a name already in the set, which catches duplicates; the size
        // check after the loop then catches names that are missing.
        EXPECT_TRUE(tracks.insert(entry.Name).second) << ToString(entry.Name) << " twice";
        ASSERT_NE(entry.Clip, nullptr);
        EXPECT_TRUE(entry.Clip->LoadAudioData()) << ToString(entry.Name);
        // Zero is refused, since an entry with that volume would never be heard.
        EXPECT_GT(entry.Volume, 0.0f);
        EXPECT_LE(entry.Volume, 1.0f);
    }
    EXPECT_EQ(tracks.size(), Parvell::Sound::kBGMTypeNames.size());

    std::set<SFXTpye> effects;
    for (const auto& entry : data.sfxClips) {
        EXPECT_TRUE(effects.insert(entry.Name).second) << ToString(entry.Name) << " twice";
        ASSERT_NE(entry.Clip, nullptr);
        EXPECT_TRUE(entry.Clip->LoadAudioData()) << ToString(entry.Name);
        EXPECT_GT(entry.Volume, 0.0f);
        EXPECT_LE(entry.Volume, 1.0f);
    }
    EXPECT_EQ(effects.size(), Parvell::Sound::kSFXTpyeNames.size());
    engine::AudioDevice::ForceSilent(false);
}

// Counts every regular file below the folder, whatever its type. The four tracks alone take about
// 3.7 MiB of the 5 MiB limit, so a longer or additional track can use up the rest quickly.
TEST(SoundContentTest, CommittedSoundsStaySmall) {
    std::uintmax_t total = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kSound)) {
        if (entry.is_regular_file()) {
            total += entry.file_size();
        }
    }
    EXPECT_LT(total, 5u * 1024 * 1024);
}

}  // namespace

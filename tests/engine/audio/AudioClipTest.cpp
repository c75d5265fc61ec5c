#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "support/SoundTestFiles.h"
#include "support/LogCheck.h"

namespace {

using engine::AudioAssets;
using engine::AudioClip;
using engine::AudioDataLoadState;
using engine::AudioDevice;
using testsupport::ScopedEnv;
using testsupport::TempFolder;

// Every clip test runs once on the silent backend and once on whatever device opens (the dummy
// driver under the test runner): a clip must read the same on both.
class AudioClipTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { AudioDevice::ForceSilent(GetParam()); }
    void TearDown() override {
        AudioDevice::Close();
        AudioDevice::ForceSilent(false);
    }
    TempFolder temp_;
};

TEST_P(AudioClipTest, WaveFileLoadsWithItsLength) {
    testsupport::WriteToneWave(temp_.Path() / "tone.wav", 0.5);
    auto clip = AudioClip::FromFile(temp_.Path() / "tone.wav");
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->Name(), "tone");

    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleFrames(), 11025);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-6f);
    EXPECT_EQ(clip->Chunk() != nullptr, !AudioDevice::IsSilent());

    clip->UnloadAudioData();
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->Length(), 0.0f);
}

TEST_P(AudioClipTest, ClipFromSamplesIsLoadedAtOnce) {
    auto clip = AudioClip::FromSamples("beep", std::vector<float>(2205, 0.5f), 22050);
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-6f);
}

TEST_P(AudioClipTest, UnreadableFilesFailWithOneWarning) {
    struct Case {
        const char* file;
        const char* contents;  // nullptr: the file does not exist
    };
    const Case cases[] = {
        {"missing.wav", nullptr},
        {"garbage.wav", "RIFF\x10\0\0\0WAVEjunkjunk"},
        {"empty.wav", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.contents) {
            testsupport::WriteText(temp_.Path() / c.file, c.contents);
        }
        engine::Log::Capture capture;
        testsupport::ExpectLog expectFailed(engine::LogLevel::Warning, std::filesystem::path(c.file).stem().string(), 1);
        auto clip = AudioClip::FromFile(temp_.Path() / c.file);
        EXPECT_FALSE(clip->LoadAudioData());
        EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Failed);
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
        EXPECT_TRUE(capture.Contains(std::filesystem::path(c.file).stem().string()));
        EXPECT_EQ(clip->Length(), 0.0f);
        EXPECT_EQ(clip->Chunk(), nullptr);
    }
}

TEST_P(AudioClipTest, ATruncatedOggFileFailsOnADeviceAndLeavesNothingBehind) {
    // Only a device decodes OGG; the silent backend takes the clip as silence. Under the leak
    // checker, a decoder that kept what it was handed fails this test at exit.
    testsupport::WriteText(temp_.Path() / "cut.ogg", "OggSE");
    engine::Log::Capture capture;
    testsupport::ExpectLog expectCut(engine::LogLevel::Warning, "Audio: cannot decode clip 'cut'", AudioDevice::IsSilent() ? 0u : 1u);
    auto clip = AudioClip::FromFile(temp_.Path() / "cut.ogg");
    EXPECT_EQ(clip->LoadAudioData(), AudioDevice::IsSilent());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), AudioDevice::IsSilent() ? 0u : 1u);
    EXPECT_EQ(clip->Length(), 0.0f);
}

// Counts the largest single block SDL asks for while it lives (SDL's own allocator does the work).
class LargestSdlAllocation {
public:
    LargestSdlAllocation() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        largest_ = 0;
        SDL_SetMemoryFunctions(
            [](size_t n) { return Note(n), malloc_(n); }, [](size_t k, size_t n) { return Note(k * n), calloc_(k, n); },
            [](void* p, size_t n) { return Note(n), realloc_(p, n); }, [](void* p) { free_(p); });
    }
    ~LargestSdlAllocation() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    static std::size_t Bytes() { return largest_; }

private:
    static void Note(std::size_t n) { largest_ = std::max(largest_, n); }
    static inline SDL_malloc_func malloc_;
    static inline SDL_calloc_func calloc_;
    static inline SDL_realloc_func realloc_;
    static inline SDL_free_func free_;
    static inline std::size_t largest_ = 0;
};

TEST_P(AudioClipTest, AChunkClaimingMoreThanTheFileHoldsReservesOnlyWhatIsThere) {
    // 50 bytes whose data chunk claims almost 4 GB: three 16-bit samples are all there is.
    const std::string wave("RIFF\x2a\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0"
                           "data\xff\x00\x00\xff\x01\0\x02\0\x03\0", 50);
    testsupport::WriteText(temp_.Path() / "cut.wav", wave);
    auto clip = AudioClip::FromFile(temp_.Path() / "cut.wav");
    LargestSdlAllocation largest;
    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->SampleFrames(), 3);
    EXPECT_LT(LargestSdlAllocation::Bytes(), 1u << 20);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioClipTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Silent" : "Device"; });

TEST(AudioAssetsTest, ResolvesResourcePathsInsideTheContentFolder) {
    TempFolder temp;
    testsupport::WriteToneWave(temp.Path() / "Sound" / "SFX" / "Click.wav", 0.1);
    testsupport::WriteText(temp.Path() / "Sound" / "SoundData.json", "{}");
    testsupport::WriteText(temp.Path().parent_path() / "outside.wav", "x");
    ScopedEnv env("LUMARO_ASSETS", temp.Path().string());

    EXPECT_EQ(AudioAssets::Folder(), temp.Path());
    EXPECT_EQ(AudioAssets::Resolve("Sound/SFX/Click", {".wav"}), temp.Path() / "Sound" / "SFX" / "Click.wav");
    EXPECT_EQ(AudioAssets::Resolve("Sound/SFX/Click.wav", {}), temp.Path() / "Sound" / "SFX" / "Click.wav");
    EXPECT_EQ(AudioAssets::Resolve("Sound/SoundData", {".json"}), temp.Path() / "Sound" / "SoundData.json");
    EXPECT_TRUE(AudioAssets::Resolve("Sound/SFX/Missing", {".wav", ".ogg"}).empty());
    EXPECT_TRUE(AudioAssets::Resolve("../outside", {".wav"}).empty());
    EXPECT_TRUE(AudioAssets::Resolve((temp.Path() / "Sound/SFX/Click.wav").string(), {}).empty());

    auto clip = AudioAssets::Clip("Sound/SFX/Click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "Click");
    EXPECT_EQ(AudioAssets::Clip("Sound/SFX/Nothing"), nullptr);
    std::filesystem::remove(temp.Path().parent_path() / "outside.wav");
}

}  // namespace

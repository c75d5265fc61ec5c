/*
 * Checks loading of sound clips: lazy loading from WAV files, clips made from samples, refusal of
 * unusable files, and the lookup of sounds by resource path. Most clip tests run on both the
 * silent backend and a real device, because length, format and warnings must not depend on the
 * backend. Generated WAV files put chosen values in the header, and a counter of SDL allocations
 * shows whether decoding was attempted. The backend choice and the content folders are global
 * state, so tests restore them.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "support/SdlAllocations.h"
#include "support/SoundTestFiles.h"
#include "support/LogCheck.h"

namespace {

using engine::Resources;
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
    // The backend has to be chosen before a test first touches audio.
    void SetUp() override { AudioDevice::ForceSilent(GetParam()); }
    void TearDown() override {
        // Closing comes before the forcing is lifted, so the next test starts with no open device
        // and picks its own backend.
        AudioDevice::Close();
        AudioDevice::ForceSilent(false);
    }
    TempFolder temp_;
};

TEST_P(AudioClipTest, WaveFileLoadsWithItsLength) {
    testsupport::WriteToneWave(temp_.Path() / "tone.wav", 0.5);
    auto clip = AudioClip::FromFile(temp_.Path() / "tone.wav");
    // Creating a clip from a file loads no samples; the name is already known and is the file name
    // without its extension.
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->Name(), "tone");

    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Loaded);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    // Half a second at 22050 Hz is 11025 frames, counted at the file's own rate and not the
    // device's.
    EXPECT_EQ(clip->SampleFrames(), 11025);
    EXPECT_NEAR(clip->Length(), 0.5f, 1e-6f);
    // A mixer chunk exists only when a device is open. The silent backend still knows the length
    // but has nothing to play.
    EXPECT_EQ(clip->Chunk() != nullptr, !AudioDevice::IsSilent());

    // Unloading also drops the length, so it must be read while the clip is loaded.
    clip->UnloadAudioData();
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Unloaded);
    EXPECT_EQ(clip->Length(), 0.0f);
}

TEST_P(AudioClipTest, ClipFromSamplesIsLoadedAtOnce) {
    // 2205 samples at 22050 Hz last 0.1 s. There is no file to read later, so the clip starts out
    // loaded.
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
        // The expectation matches the one warning that names the clip, while the capture counts
        // all warnings, so a second one with other wording would fail too.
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

TEST_P(AudioClipTest, AnOggFileIsRefusedOnEveryBackendAndLeavesNothingBehind) {
    // The game ships WAV only; an OGG file would decode in full at the device's rate, whatever
    // its header said. Under the leak checker, a decoder that kept what it was handed fails
    // this test at exit.
    testsupport::WriteText(temp_.Path() / "cut.ogg", "OggSE");
    engine::Log::Capture capture;
    // The line is spelled out in full, so both backends must refuse the file for the same stated
    // reason.
    testsupport::ExpectLog expectCut(engine::LogLevel::Warning, "Audio: clip 'cut' (" + (temp_.Path() / "cut.ogg").string() +
                                                                    ") is refused: it is an OGG file; only WAV files are played", 1);
    auto clip = AudioClip::FromFile(temp_.Path() / "cut.ogg");
    EXPECT_FALSE(clip->LoadAudioData());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_EQ(clip->Length(), 0.0f);
    EXPECT_EQ(clip->Chunk(), nullptr);
}

// A 16-bit PCM WAV file of `frames` zero samples with the format fields given.
std::string Wave(int format, int channels, int frequency, int bits, std::uint32_t frames) {
    std::string out;
    // Bytes go out lowest first, as WAV requires, whatever the byte order of the host: 22050 is
    // 0x5622 and is written 22 56 00 00.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](int v) { out.push_back(static_cast<char>(v)); out.push_back(static_cast<char>(v >> 8)); };
    // For example, 2205 mono frames of 16 bits take 2205 * 1 * 16 / 8 = 4410 bytes.
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels * bits / 8);
    out += "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data chunk header make 36, plus the samples.
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    // Length of the format chunk's body: the six fields from here to the data chunk.
    u32(16);
    u16(format);
    u16(channels);
    u32(static_cast<std::uint32_t>(frequency));
    u32(static_cast<std::uint32_t>(frequency * channels * bits / 8));
    u16(channels * bits / 8);
    u16(bits);
    out += "data";
    u32(dataBytes);
    out += std::string(dataBytes, '\0');
    return out;
}

TEST_P(AudioClipTest, SoundsBeyondWhatADevicePlaysAreRefusedFromTheirHeader) {
    // The bytes are a std::string because WAV data contains zero bytes, at which a plain C string
    // would end.
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;   // nullptr: the clip loads; else the end of its one warning
    };
    // The accepted cases sit on the limits: 48000 Hz is the highest rate, and 8000 * 180 frames at
    // 8000 Hz last exactly 180 s. One more second of frames gives 181 s and a refusal. The header
    // alone decides, since the samples are all zeros.
    const Case cases[] = {
        {"shipped", Wave(1, 1, 22050, 16, 2205), nullptr},
        {"stereo8", Wave(1, 2, 8000, 8, 800), nullptr},
        {"rate48k", Wave(1, 1, 48000, 16, 480), nullptr},
        {"threeminutes", Wave(1, 1, 8000, 8, 8000 * 180), nullptr},
        {"onehertz", Wave(1, 1, 1, 16, 3000), "it plays at 1 Hz; a device plays 8000 to 48000 Hz"},
        {"rate96k", Wave(1, 1, 96000, 16, 96), "it plays at 96000 Hz"},
        {"longer", Wave(1, 1, 8000, 8, 8000 * 180 + 8000), "it lasts 181 s, longer than 180 s"},
        {"sixchannels", Wave(1, 6, 22050, 16, 10), "it has 6 channels; 1 or 2 are played"},
        {"float", Wave(3, 1, 22050, 32, 10), "its samples are not integer PCM (format 3)"},
        {"bits24", Wave(1, 1, 22050, 24, 10), "its samples have 24 bits; 8 or 16 are played"},
        {"noformat", std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20), "cannot decode clip 'noformat' (FILE): its format or data chunk is missing or cut short"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = temp_.Path() / (std::string(c.name) + ".wav");
        testsupport::WriteText(file, c.bytes);
        std::optional<testsupport::ExpectLog> expect;
        if (c.why) {
            // Decoding errors carry their whole line in the table, while refusals share a prefix
            // that is added here. FILE stands for the temporary path, which is known only at run
            // time.
            std::string line = std::string(c.why).starts_with("cannot")
                                   ? "Audio: " + std::string(c.why)
                                   : "Audio: clip '" + std::string(c.name) + "' (FILE) is refused: " + c.why;
            line.replace(line.find("FILE"), 4, file.string());
            expect.emplace(engine::LogLevel::Warning, line, 1);
        }
        // Created just before the clip, so that the count covers this load and not the preparation
        // of the case.
        testsupport::SdlAllocations allocations;
        auto clip = AudioClip::FromFile(file);
        EXPECT_EQ(clip->LoadAudioData(), c.why == nullptr);
        if (c.why) {
            EXPECT_EQ(testsupport::SdlAllocations::Count(), 0u) << "nothing decoded a refused clip";
            EXPECT_EQ(clip->Chunk(), nullptr);
            EXPECT_EQ(clip->Length(), 0.0f);
        }
    }

    // A file larger than the longest sound at the highest rate is not even read.
    const auto huge = temp_.Path() / "huge.wav";
    // The header describes one valid second of sound, so the file's size is the one thing left to
    // refuse. The longest sound at 48000 Hz in 16-bit stereo takes 180 * 48000 * 4 = 34560000
    // bytes, well below the 67108864 set here.
    testsupport::WriteText(huge, Wave(1, 1, 8000, 8, 8000));
    std::filesystem::resize_file(huge, std::uintmax_t{64} << 20);   // sparse: nothing is written
    testsupport::ExpectLog expectHuge(engine::LogLevel::Warning, "Audio: clip 'huge' (" + huge.string() +
                                                                     ") is refused: it holds 67108864 bytes, more than the longest sound takes", 1);
    EXPECT_FALSE(AudioClip::FromFile(huge)->LoadAudioData());
}

TEST_P(AudioClipTest, TheOneHertzClipOfSixKilobytesIsRefused) {
    // 6000 bytes of samples declaring 1 Hz: 50 minutes, which the mixer would have made 2 GB.
    const auto file = std::filesystem::path(LUMARO_SOURCE_DIR) / "fuzz/corpus/wav_clip/rate_1hz_mono_16bit.wav";
    testsupport::ExpectLog expect(engine::LogLevel::Warning, "Audio: clip 'Title' (" + file.string() + ") is refused: it plays at 1 Hz", 1);
    // Opening the device allocates through SDL as well, so it is done before counting starts.
    AudioDevice::EnsureOpen();
    testsupport::SdlAllocations allocations;
    // The second argument names the clip in place of the file name, and the warning uses it.
    auto clip = AudioClip::FromFile(file, "Title");
    EXPECT_FALSE(clip->LoadAudioData());
    EXPECT_EQ(clip->LoadState(), AudioDataLoadState::Failed);
    EXPECT_EQ(clip->Chunk(), nullptr);
    EXPECT_EQ(testsupport::SdlAllocations::Count(), 0u);
}

// The clip loads instead of being refused: 50 bytes less 44 of headers leave 6, which is three
// mono 16-bit frames. Sizing a buffer from the claimed length would show up as one huge
// allocation.
TEST_P(AudioClipTest, AChunkClaimingMoreThanTheFileHoldsReservesOnlyWhatIsThere) {
    // 50 bytes whose data chunk claims almost 4 GB: three 16-bit samples are all there is.
    const std::string wave("RIFF\x2a\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0"
                           "data\xff\x00\x00\xff\x01\0\x02\0\x03\0", 50);
    testsupport::WriteText(temp_.Path() / "cut.wav", wave);
    auto clip = AudioClip::FromFile(temp_.Path() / "cut.wav");
    testsupport::SdlAllocations allocations;
    ASSERT_TRUE(clip->LoadAudioData());
    EXPECT_EQ(clip->SampleFrames(), 3);
    // The bound of 1 MiB leaves room for the mixer's conversion buffers but is far below the
    // claimed size.
    EXPECT_LT(testsupport::SdlAllocations::Largest(), 1u << 20);
}

// The parameter is the value handed to ForceSilent, so true is the silent backend.
INSTANTIATE_TEST_SUITE_P(Backends, AudioClipTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Silent" : "Device"; });

// On the device (the dummy driver under the test runner), where the mixer converts clips.
class AudioClipOnDeviceTest : public ::testing::Test {
protected:
    void TearDown() override { AudioDevice::Close(); }
    TempFolder temp_;
};

TEST_F(AudioClipOnDeviceTest, ADecodedClipHoldsOnlyItsConvertedSound) {
    // A 22 kHz mono tone, converted for the 44.1 kHz stereo device: the mixer's working buffer
    // for it is four times the sound.
    testsupport::WriteToneWave(temp_.Path() / "tone.wav", 2.0);
    auto clip = AudioClip::FromFile(temp_.Path() / "tone.wav");
    ASSERT_TRUE(clip->LoadAudioData());
    // Without a device there is no chunk to measure, so the test is skipped rather than failed.
    if (AudioDevice::IsSilent()) GTEST_SKIP() << "no audio device opened";
    const Mix_Chunk* chunk = clip->Chunk();
    ASSERT_NE(chunk, nullptr);
    // At 44100 Hz this is 44100 * 2 * 2 * 2 = 352800 bytes; the tolerance allows for rounding in
    // the rate conversion.
    EXPECT_NEAR(static_cast<double>(chunk->alen), AudioDevice::Frequency() * 2.0 * 2 * 2, 64);  // 2 s, 2 channels, 16 bits
    // Asks the heap how large the block really is, since the chunk's own length would not reveal
    // an oversized buffer. Four times the sound would be about 1.4 MB, and the 4096 bytes allow
    // for allocator rounding.
    EXPECT_LE(malloc_usable_size(chunk->abuf), chunk->alen + 4096);
}

TEST(AudioAssetsTest, ResolvesResourcePathsInsideTheContentFolder) {
    TempFolder temp;
    testsupport::WriteToneWave(temp.Path() / "Sound" / "SFX" / "Click.wav", 0.1);
    testsupport::WriteText(temp.Path() / "Sound" / "SoundData.json", "{}");
    // This file exists just outside the folder, so the empty result for "../outside" shows a
    // refusal and not a missing file.
    testsupport::WriteText(temp.Path().parent_path() / "outside.wav", "x");
    ScopedEnv env("LUMARO_ASSETS", temp.Path().string());

    EXPECT_EQ(AudioAssets::Folder(), temp.Path());
    // The listed extensions are appended to a bare name, and a full name resolves with an empty
    // list. An absolute path is refused even when it points at a file inside the folder.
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
    // The file lies in the parent of the temporary folder, so it is removed by hand.
    std::filesystem::remove(temp.Path().parent_path() / "outside.wav");
}

// Sounds come from the folder pictures and texts come from, unless a run names another for them.
TEST(AudioAssetsTest, SoundsShareTheContentFolderOfPictures) {
    // The second folder stays empty: once sounds are pointed at it, a null clip shows that the
    // lookup does not fall back to the pictures' folder.
    TempFolder pictures, noSounds;
    testsupport::WriteToneWave(pictures.Path() / "Sound" / "SFX" / "Click.wav", 0.1);
    Resources::SetRoot(pictures.Path());
    EXPECT_EQ(AudioAssets::Folder(), pictures.Path());
    EXPECT_NE(AudioAssets::Clip("Sound/SFX/Click"), nullptr);

    AudioAssets::SetFolder(noSounds.Path());
    EXPECT_EQ(AudioAssets::Clip("Sound/SFX/Click"), nullptr);
    EXPECT_EQ(Resources::Root(), pictures.Path()) << "the pictures stay where they were";
    // An empty path drops the separate sound folder, and sounds follow the resources root again.
    // Without this the setting would leak into later tests.
    AudioAssets::SetFolder({});
    EXPECT_EQ(AudioAssets::Folder(), pictures.Path());
    Resources::ResetRoot();
}

}  // namespace

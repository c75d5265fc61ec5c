/*
 * Drives the process-wide audio device through its static calls: opening with a driver that does
 * not exist, forced silence, and handing out channels. Its state outlives a single test, so the
 * fixture closes the device and lifts forced silence after each one. Channel checks compare with
 * counts read beforehand, not with fixed numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "support/LogCheck.h"
#include "support/SoundTestFiles.h"

namespace {

using engine::AudioDevice;

class AudioDeviceTest : public ::testing::Test {
protected:
    void TearDown() override {
        AudioDevice::Close();
        AudioDevice::ForceSilent(false);
    }
};

TEST_F(AudioDeviceTest, WithoutAnyDeviceRunsSilentlyAfterOneWarning) {
    // A device left open would let EnsureOpen return without trying the driver named below, so it
    // is closed first.
    AudioDevice::Close();
    testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::Log::Capture capture;
    testsupport::ExpectLog expectSilent(engine::LogLevel::Warning, "sound is silent", 1);

    AudioDevice::EnsureOpen();
    // The second call must not repeat the warning: both the declaration above and the capture
    // count demand exactly one.
    AudioDevice::EnsureOpen();
    EXPECT_TRUE(AudioDevice::IsSilent());
    const int channel = AudioDevice::AcquireChannel();
    EXPECT_GE(channel, 0);
    AudioDevice::ReleaseChannel(channel);

    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("sound is silent"));
    EXPECT_EQ(AudioDevice::Frequency(), 0);
}

TEST_F(AudioDeviceTest, ForcedSilenceKeepsTheDeviceClosedWithoutWarning) {
    engine::Log::Capture capture;
    AudioDevice::ForceSilent(true);
    EXPECT_TRUE(AudioDevice::IsSilent());
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(AudioDeviceTest, ChannelsGrowWhenAllAreTakenAndAreHandedOutAgain) {
    for (bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "silent" : "device");
        AudioDevice::ForceSilent(silent);
        const int before = AudioDevice::ChannelsInUse();
        std::vector<int> taken;
        // Asking for one channel more than exist forces growth: with 8 channels 9 are taken, with
        // none 4 are.
        const int count = AudioDevice::ChannelCount();
        // At least four, so the hand-back below has a channel to return.
        const int wanted = std::max(count + 1, 4);
        for (int i = 0; i < wanted; ++i) {
            taken.push_back(AudioDevice::AcquireChannel());
        }
        EXPECT_GT(AudioDevice::ChannelCount(), count);
        EXPECT_EQ(AudioDevice::ChannelsInUse(), before + wanted);
        std::vector<int> sorted = taken;
        // Sorting puts equal numbers side by side, which is where adjacent_find looks for a
        // duplicate.
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a channel was handed out twice";

        AudioDevice::ReleaseChannel(taken[3]);
        // Getting the same number back keeps `taken` a list of distinct held channels, so the loop
        // below releases each once.
        EXPECT_EQ(AudioDevice::AcquireChannel(), taken[3]);
        for (int c : taken) {
            AudioDevice::ReleaseChannel(c);
        }
        EXPECT_EQ(AudioDevice::ChannelsInUse(), before);
        AudioDevice::Close();
    }
}

}  // namespace

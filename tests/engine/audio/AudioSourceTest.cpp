/*
 * Steps a source frame by frame at 1/60 second and reads its play state, position and volume after
 * each call that may change them. The fixture picks the backend, then builds an object with one
 * source and a half-second clip, which a test must set before playing. Positions come from counted
 * frames and not from real time, so expected values are plain multiples of the frame length. Each
 * test runs once silent and once on a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "support/SoundTestFiles.h"
#include "support/LogCheck.h"

namespace {

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

constexpr float kFrame = 1.0f / 60.0f;

// Runs on the silent backend and on the device the runner opens (the dummy driver): the play
// state is driven by the frame clock, so both read the same.
class AudioSourceTest : public ::testing::TestWithParam<bool> {
protected:
    // The backend is chosen before the source is added, because a source holds a channel of the
    // device.
    void SetUp() override {
        AudioDevice::ForceSilent(GetParam());
        object_ = engine::GameObject::Create("speaker");
        source_ = object_->AddComponent<AudioSource>();
        // 11025 samples at 22050 per second last 0.5 seconds, which is 30 frames.
        halfSecond_ = AudioClip::FromSamples("tone", std::vector<float>(11025, 0.25f), 22050);
    }
    // GoogleTest runs this before the fixture's members are destroyed, so the device closes while
    // the object and its source still exist.
    void TearDown() override {
        AudioDevice::Close();
        AudioDevice::ForceSilent(false);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_.Step(kFrame);
        }
    }

    // Declared first, so it is built before the references below and destroyed after them.
    engine::Engine engine_{engine::EngineOptions{}};
    engine::Ref<engine::GameObject> object_;
    engine::Ref<AudioSource> source_;
    std::shared_ptr<AudioClip> halfSecond_;
};

TEST_P(AudioSourceTest, OneShotEndsAfterItsLengthEvenWithGameTimeStopped) {
    // With the scale at zero, game time stands still, so the position can only advance by unscaled
    // frame time.
    engine::Time::SetTimeScale(0.0f);
    source_->SetClip(halfSecond_);
    source_->Play();
    EXPECT_TRUE(source_->IsPlaying());
    // 28 frames are about 0.467 seconds, just short of the end; the 4 after them reach 0.533.
    // Frame 30 itself is not tested, as float rounding could tip it either way.
    Frames(28);
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_NEAR(source_->Time(), 28 * kFrame, 1e-4f);
    Frames(4);
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_EQ(source_->Time(), 0.0f);
}

TEST_P(AudioSourceTest, LoopingClipWrapsAndPlaysOn) {
    source_->SetClip(halfSecond_);
    source_->SetLoop(true);
    source_->Play();
    Frames(45);
    EXPECT_TRUE(source_->IsPlaying());
    // 45 frames are 0.75 seconds; less one full pass of 0.5 the position is 0.25.
    EXPECT_NEAR(source_->Time(), 45 * kFrame - 0.5f, 1e-4f);
}

TEST_P(AudioSourceTest, MuteIsApartFromVolumeAndDoesNotRestart) {
    source_->SetClip(halfSecond_);
    source_->SetLoop(true);
    source_->SetVolume(0.6f);
    source_->Play();
    Frames(6);
    source_->SetMute(true);
    // The position keeps running while muted: 6 frames before and 6 during the mute give 12, or
    // 0.2 seconds. A restart at either switch would give less.
    Frames(6);
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_FLOAT_EQ(source_->Volume(), 0.6f);
    source_->SetMute(false);
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_NEAR(source_->Time(), 12 * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(source_->Volume(), 0.6f);
}

TEST_P(AudioSourceTest, PauseHoldsThePositionAndPlayStartsOver) {
    source_->SetClip(halfSecond_);
    source_->Play();
    Frames(6);
    source_->Pause();
    EXPECT_FALSE(source_->IsPlaying());
    EXPECT_TRUE(source_->IsPaused());
    // Twice the clip's length, so a source that secretly ran on while paused would have ended by
    // now.
    Frames(60);
    EXPECT_TRUE(source_->IsPaused());
    EXPECT_NEAR(source_->Time(), 6 * kFrame, 1e-4f);
    source_->UnPause();
    Frames(6);
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_NEAR(source_->Time(), 12 * kFrame, 1e-4f);
    // Unlike UnPause, which went on from 0.1 seconds, Play goes back to the start even while the
    // source is playing.
    source_->Play();
    EXPECT_EQ(source_->Time(), 0.0f);
}

TEST_P(AudioSourceTest, VolumeIsClampedToZeroToOne) {
    // NaN needs its own case: each comparison with it is false, so a plain min/max clamp could let
    // it through. It must come out as 0.
    const std::pair<float, float> cases[] = {
        {-1.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [in, out] : cases) {
        source_->SetVolume(in);
        EXPECT_EQ(source_->Volume(), out) << in;
    }
}

TEST_P(AudioSourceTest, NothingPlaysWithoutAUsableClipOrWhileInactive) {
    source_->Play();
    EXPECT_FALSE(source_->IsPlaying()) << "no clip";

    testsupport::TempFolder temp;
    // Setting the unreadable clip and playing it may warn only once between them.
    testsupport::ExpectLog expectUnreadable(engine::LogLevel::Warning, "Audio: cannot read clip", 1);
    source_->SetClip(AudioClip::FromFile(temp.Path() / "missing.wav"));
    source_->Play();
    EXPECT_FALSE(source_->IsPlaying()) << "clip that cannot load";

    // From here the clip is usable, so the inactive object is the only reason left for not
    // playing.
    source_->SetClip(halfSecond_);
    object_->SetActive(false);
    source_->Play();
    EXPECT_FALSE(source_->IsPlaying()) << "inactive object";

    object_->SetActive(true);
    source_->Play();
    EXPECT_TRUE(source_->IsPlaying());
    object_->SetActive(false);
    // No frame is stepped in between: deactivating has to stop the sound at once, not at the next
    // update.
    EXPECT_FALSE(source_->IsPlaying()) << "deactivating stops it";
}

TEST_P(AudioSourceTest, ClipLoadsOnPlayAndChangingItStops) {
    testsupport::TempFolder temp;
    testsupport::WriteToneWave(temp.Path() / "a.wav", 0.25);
    // The test keeps its own reference so that it can ask the clip for its load state after Play.
    auto clip = AudioClip::FromFile(temp.Path() / "a.wav");
    source_->SetClip(clip);
    source_->Play();
    EXPECT_EQ(clip->LoadState(), engine::AudioDataLoadState::Loaded);
    EXPECT_TRUE(source_->IsPlaying());
    source_->SetClip(halfSecond_);
    EXPECT_FALSE(source_->IsPlaying());
}

TEST_P(AudioSourceTest, EachSourceOwnsAChannelUntilItIsDestroyed) {
    // The fixture's source is already included in this count, so the second one adds exactly one.
    const int before = AudioDevice::ChannelsInUse();
    auto other = object_->AddComponent<AudioSource>();
    EXPECT_GE(other->Channel(), 0);
    EXPECT_NE(other->Channel(), source_->Channel());
    EXPECT_EQ(AudioDevice::ChannelsInUse(), before + 1);
    engine::Component::Destroy(other);
    // The count is read after a frame has passed, so a component that is removed only during the
    // frame has given its channel back too.
    Frames(1);
    EXPECT_EQ(AudioDevice::ChannelsInUse(), before);
}

INSTANTIATE_TEST_SUITE_P(Backends, AudioSourceTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Silent" : "Device"; });

}  // namespace

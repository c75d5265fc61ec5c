/*
 * Runs a play clock of its own and mirrors it onto one mixer channel while the device is not
 * silent. Play loads the clip, takes a channel, rewinds the clock and starts the mixer; Update
 * then advances the clock and wraps or stops it when the clip runs out. Calls to the mixer are
 * skipped without a channel or a device, so the play state changes the same way in both cases.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

AudioSource::~AudioSource() { ReleaseChannel(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) {
        return;
    }
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN becomes 0 first, because std::clamp would let it through to the rounding in ApplyVolume.
    volume_ = std::clamp(std::isnan(volume) ? 0.0f : volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::Play() {
    if (!clip_ || !IsActiveAndEnabled()) {
        return;
    }
    if (clip_->LoadState() != AudioDataLoadState::Loaded && !clip_->LoadAudioData()) {
        return;
    }
    EnsureChannel();
    playing_ = true;
    paused_ = false;
    position_ = 0.0f;
    StartMixer();
}

void AudioSource::Stop() {
    if (playing_ && channel_ >= 0 && !AudioDevice::IsSilent()) {
        Mix_HaltChannel(channel_);
    }
    playing_ = false;
    paused_ = false;
    position_ = 0.0f;
}

void AudioSource::Pause() {
    if (!playing_ || paused_) {
        return;
    }
    paused_ = true;
    if (channel_ >= 0 && !AudioDevice::IsSilent()) {
        Mix_Pause(channel_);
    }
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) {
        return;
    }
    paused_ = false;
    if (channel_ >= 0 && !AudioDevice::IsSilent()) {
        Mix_Resume(channel_);
    }
}

void AudioSource::Awake() { EnsureChannel(); }

void AudioSource::Update() {
    if (!playing_ || paused_) {
        return;
    }
    position_ += engine::Time::UnscaledDeltaTime();
    // An unloaded clip reports length 0, so a running source stops at its next update even when it
    // loops.
    const float length = clip_ ? clip_->Length() : 0.0f;
    if (position_ < length) {
        return;
    }
    if (loop_ && length > 0.0f) {
        // Keeps the overshoot: 2.6 s into a 2.5 s clip becomes 0.1 s.
        position_ = std::fmod(position_, length);
        // Looping was switched on after a one-shot start: the mixer has let it end, so go again.
        if (channel_ >= 0 && !AudioDevice::IsSilent() && !Mix_Playing(channel_)) {
            StartMixer();
        }
        return;
    }
    Stop();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    Stop();
    ReleaseChannel();
}

void AudioSource::EnsureChannel() {
    if (channel_ < 0) {
        channel_ = AudioDevice::AcquireChannel();
    }
}

void AudioSource::ReleaseChannel() {
    if (channel_ >= 0) {
        AudioDevice::ReleaseChannel(channel_);
        channel_ = -1;
    }
}

void AudioSource::ApplyVolume() {
    if (channel_ >= 0 && !AudioDevice::IsSilent()) {
        // Volume 0.5 becomes 64 of the mixer's 128 steps.
        Mix_Volume(channel_, mute_ ? 0 : static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)));
    }
}

void AudioSource::StartMixer() {
    if (channel_ < 0 || AudioDevice::IsSilent()) {
        return;
    }
    if (Mix_Chunk* chunk = clip_->Chunk()) {
        // A reused channel still has its former owner's volume, so this comes before the chunk
        // starts.
        ApplyVolume();
        // The mixer takes the loop flag only here; if looping is turned off later, the Stop in
        // Update ends the repeats.
        Mix_PlayChannel(channel_, chunk, loop_ ? -1 : 0);
    }
}

}  // namespace engine

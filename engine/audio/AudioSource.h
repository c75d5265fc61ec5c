#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one clip on its own mixer channel. Volume (0..1) and mute are kept apart: muting keeps
// the clip running, so unmuting resumes where it is without restarting. The play state is kept
// by the source itself on unscaled frame time, so it reads the same with or without a device.
class AudioSource : public Component {
public:
    ~AudioSource() override;

    // Sets the clip to play next; stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    float Volume() const { return volume_; }
    // Clamped to 0..1; applies at once to a playing clip.
    void SetVolume(float volume);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // True from Play until Stop or the end of a clip that does not loop; false while paused.
    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return playing_ && paused_; }
    // Position in the clip in seconds.
    float Time() const { return position_; }

    // Plays the clip from its start (loading its data when needed). Does nothing without a clip,
    // with a clip that failed to load, or while the source is disabled or inactive.
    void Play();
    void Stop();
    // Holds the clip where it is; UnPause goes on from there.
    void Pause();
    void UnPause();

    // The mixer channel this source owns (-1 until it first needs one).
    int Channel() const { return channel_; }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void EnsureChannel();
    void ReleaseChannel();
    void ApplyVolume();
    void StartMixer();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.0f;
    int channel_ = -1;
};

}  // namespace engine

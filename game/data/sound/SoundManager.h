#pragma once
#include <deque>
#include <map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/patterns/Singleton.h"
#include "game/data/sound/BGMType.h"
#include "game/data/sound/CustomAudioClip.h"
#include "game/data/sound/SFXTpye.h"
#include "game/data/sound/SoundData.h"

namespace Parvell::Manager {

// Plays the game's music and sound effects. Music runs on two looping sources and changes by a
// crossfade; effects run on a pool of sources that grows when all are busy. Music and effects
// are muted apart, and both switches live in the settings store.
class SoundManager : public Parvell::Core::Singleton<SoundManager> {
public:
    static constexpr const char* BGM_MUTE_KEY = "BGM_MUTE";
    static constexpr const char* SFX_MUTE_KEY = "SFX_MUTE";

    // Crossfades to a track (also to the one playing: it starts again on the other source).
    // A crossfade still running is cut short: the track fading in carries on as the current one.
    void PlayBGM(Sound::BGMType clipName);
    // Fades both music sources out.
    void StopBGM();
    // Plays an effect once on a free source of the pool.
    void PlaySFX(Sound::SFXTpye clipName);

    bool IsBgmMute() const;
    // True when any source of the effect pool is muted.
    bool IsSfxMute() const;
    // Mutes or unmutes (without restarting anything) and stores the switch at once.
    void SetBgmMute(bool isMute);
    void SetSfxMute(bool isMute);

    // A source of the pool that is not playing (probing at most 10), else a new one.
    engine::Ref<engine::AudioSource> GetAvailableSFXSource();
    // A new pool source, muted when effects are muted, added at the tail of the pool.
    engine::Ref<engine::AudioSource> CreateAndEnqueueNewAudioSource();

    // Values of the manager's scene object; set before its start-up runs. Volumes are clamped
    // to 0..1.
    void SetInitialSfxSourceCount(int count) { _initialSfxSourceCount = count < 0 ? 0 : count; }
    void SetBgmFadeDuration(float seconds) { _bgmFadeDuration = seconds; }
    void SetMasterBgmVolume(float volume);
    void SetMasterSfxVolume(float volume);

    // For the screens and tests: the two music sources and the effect pool (none before start-up).
    engine::Ref<engine::AudioSource> BgmSource() const { return _bgmSource; }
    engine::Ref<engine::AudioSource> BgmSourceTemp() const { return _bgmSourceTemp; }
    const std::deque<engine::Ref<engine::AudioSource>>& SfxSources() const { return _sfxSources; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Init();
    engine::Routine FadeOutCurrentAndFadeInNewBGM(Sound::BgmClip newClip, engine::Ref<engine::AudioSource> current,
                                                  engine::Ref<engine::AudioSource> next);
    engine::Routine FadeOutBGM(engine::Ref<engine::AudioSource> source);
    // Stops the crossfade or fade-outs that are running, where they are.
    void StopMusicRoutines();
    bool MusicRoutineRunning() const;

    Sound::SoundData _soundData;
    // The sound data holds no entry (its load logged why): play silently, without a warning per sound.
    bool _silent = false;
    std::map<Sound::BGMType, Sound::BgmClip> _bgmClipDict;
    std::map<Sound::SFXTpye, Sound::SfxClip> _sfxClipDict;
    engine::Ref<engine::AudioSource> _bgmSource;
    engine::Ref<engine::AudioSource> _bgmSourceTemp;
    std::deque<engine::Ref<engine::AudioSource>> _sfxSources;
    int _initialSfxSourceCount = 10;
    float _bgmFadeDuration = 0.5f;
    float _masterBgmVolume = 1.0f;
    float _masterSfxVolume = 1.0f;

    std::vector<engine::RoutineHandle> _musicRoutines;
    engine::Ref<engine::AudioSource> _fadingIn;  // the source a running crossfade brings in
};

}  // namespace Parvell::Manager

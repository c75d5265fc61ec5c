/*
 * Loads the sound data at start-up, then plays music on two alternating looping sources and
 * effects on a rotating pool. Init runs as a routine: it requests the clips, fills the maps that
 * PlayBGM and PlaySFX look in, creates the sources and applies the stored mute switches. Music
 * changes are routines kept in _musicRoutines, and each new request stops those before starting
 * its own, so no two of them drive the same source. Mute has no field of its own: the sources hold
 * it, and the settings store carries it between sessions.
 */
#include "game/data/sound/SoundManager.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/settings/SettingsStore.h"

namespace Parvell::Manager {

using engine::AudioSource;
using engine::Ref;
using Sound::BGMType;
using Sound::SFXTpye;

namespace {

// However many sources the pool holds, a free one is looked for among this many.
constexpr int kSfxProbeCount = 10;

// Unloaded counts as loading because the state may not have moved yet just after the load request.
// A failed clip is neither, which lets the wait in Init end.
bool IsLoading(const engine::AudioClip& clip) {
    const auto state = clip.LoadState();
    return state == engine::AudioDataLoadState::Unloaded || state == engine::AudioDataLoadState::Loading;
}

// Adds each entry under its name; a name given twice is a data fault: keep the first and say so.
template <class T, class Map>
void AddEntries(const std::vector<Sound::CustomAudioClip<T>>& entries, Map& map, const char* kind) {
    for (const auto& entry : entries) {
        if (!map.emplace(entry.Name, entry).second) {
            engine::Log::Error(std::string("SoundManager: ") + kind + " '" + std::string(Sound::ToString(entry.Name)) +
                               "' stands twice in the sound data; the first is used");
        }
    }
}

// Entries whose clip could not be loaded play nothing: leave them out, so playing them warns.
template <class Map>
void DropFailed(Map& map) {
    std::erase_if(map, [](const auto& kv) {
        return kv.second.Clip->LoadState() != engine::AudioDataLoadState::Loaded;
    });
}

}  // namespace

void SoundManager::Awake() { Singleton<SoundManager>::Awake(); }

void SoundManager::Start() {
    Singleton<SoundManager>::Start();
    StartRoutine(Init());
}

engine::Routine SoundManager::Init() {
    // A second pass would add another pair of music sources and a second pool to the same object.
    if (IsInitialized) {
        co_return;
    }
    // 1. Sound data and the music clips.
    _soundData = Sound::SoundData::Load("Sound/SoundData");
    _silent = _soundData.bgmClips.empty() && _soundData.sfxClips.empty();
    _bgmClipDict.clear();
    _sfxClipDict.clear();
    for (const auto& entry : _soundData.bgmClips) {
        entry.Clip->LoadAudioData();
    }
    // The map holds copies of the entries, but each copy shares its clip pointer with the list, so
    // the loads requested above show up through the map as well. With no music entries the wait
    // below is over at its first test.
    AddEntries(_soundData.bgmClips, _bgmClipDict, "BGM");
    // A clip that fails counts as done (its own warning says why): start-up must not hang on it.
    co_yield engine::WaitUntil{[this] {
        return std::none_of(_bgmClipDict.begin(), _bgmClipDict.end(),
                            [](const auto& kv) { return IsLoading(*kv.second.Clip); });
    }};
    DropFailed(_bgmClipDict);

    // 2. Effects, sources and the stored mute switches.
    for (const auto& entry : _soundData.sfxClips) {
        entry.Clip->LoadAudioData();
    }
    AddEntries(_soundData.sfxClips, _sfxClipDict, "SFX");
    DropFailed(_sfxClipDict);

    engine::GameObject& self = GetGameObject();
    _bgmSource = self.AddComponent<AudioSource>();
    _bgmSourceTemp = self.AddComponent<AudioSource>();
    _bgmSource->SetLoop(true);
    _bgmSourceTemp->SetLoop(true);
    _sfxSources.clear();
    for (int i = 0; i < _initialSfxSourceCount; ++i) {
        _sfxSources.push_back(self.AddComponent<AudioSource>());
    }
    // The switches come after the sources exist because the setters write to the sources. A key
    // that was never stored reads as 0, which means not muted.
    SetBgmMute(engine::Settings::GetInt(BGM_MUTE_KEY, 0) == 1);
    SetSfxMute(engine::Settings::GetInt(SFX_MUTE_KEY, 0) == 1);
    IsInitialized = true;
    co_yield engine::NextFrame{};
}

void SoundManager::PlayBGM(BGMType clipName) {
    const auto it = _bgmClipDict.find(clipName);
    // The source check covers calls made before Init has created them.
    if (it == _bgmClipDict.end() || !_bgmSource || !_bgmSourceTemp) {
        if (!_silent)
            engine::Log::Warning("SoundManager: BGM AudioClip '" + std::string(Sound::ToString(clipName)) + "' not found!");
        return;
    }
    // One crossfade at a time. Cutting a running one short, the source it was bringing in is the
    // one to fade out now (it is the louder-going one); the other restarts with the new track.
    Ref<AudioSource> current;
    // This has to be read before StopMusicRoutines, which clears _fadingIn. Example: while B
    // replaces A, a request for C makes B's source the current one, and C starts on the source
    // that A was leaving.
    if (_fadingIn && MusicRoutineRunning()) {
        current = _fadingIn;
    } else {
        // With neither source playing, the second counts as current, so the first track of a
        // session starts on _bgmSource.
        current = _bgmSource->IsPlaying() ? _bgmSource : _bgmSourceTemp;
    }
    StopMusicRoutines();
    Ref<AudioSource> next = current == _bgmSource ? _bgmSourceTemp : _bgmSource;
    _musicRoutines.push_back(StartRoutine(FadeOutCurrentAndFadeInNewBGM(it->second, current, next)));
}

// The clip and both sources are taken by value because the routine outlives the call that started
// it. The fade is linear: with a 0.5 s duration, a current volume of 0.8 and a target of 0.6, the
// volumes at 0.25 s are 0.4 and 0.3. A duration of zero skips the loop, and with it the division,
// and switches at once.
engine::Routine SoundManager::FadeOutCurrentAndFadeInNewBGM(Sound::BgmClip newClip, Ref<AudioSource> current,
                                                            Ref<AudioSource> next) {
    _fadingIn = next;
    next->SetClip(newClip.Clip);
    next->SetVolume(0.0f);
    next->Play();

    // Starting from the actual volume, not the track's full one, lets a source whose fade-in was
    // cut short go down from where it stood, without a jump.
    const float start = current->Volume();
    const float target = newClip.Volume * _masterBgmVolume;
    float t = 0.0f;
    while (t < _bgmFadeDuration) {
        current->SetVolume(start * (1.0f - t / _bgmFadeDuration));
        next->SetVolume(target * t / _bgmFadeDuration);
        co_yield engine::NextFrame{};
        // Real time: a paused game does not hold the music change.
        t += engine::Time::UnscaledDeltaTime();
    }
    // The loop ends once t reaches the duration, so its last step normally stops short of the end
    // values; they are set exactly here.
    current->Stop();
    current->SetVolume(0.0f);
    next->SetVolume(target);
    _fadingIn = {};
}

// Each source gets its own fade, so a crossfade that is cut short dies away on both sides, each
// from the volume it had reached.
void SoundManager::StopBGM() {
    StopMusicRoutines();
    for (const Ref<AudioSource>& source : {_bgmSource, _bgmSourceTemp}) {
        if (source) {
            _musicRoutines.push_back(StartRoutine(FadeOutBGM(source)));
        }
    }
}

engine::Routine SoundManager::FadeOutBGM(Ref<AudioSource> source) {
    const float start = source->Volume();
    float t = 0.0f;
    while (t < _bgmFadeDuration) {
        source->SetVolume(start * (1.0f - t / _bgmFadeDuration));
        co_yield engine::NextFrame{};
        t += engine::Time::UnscaledDeltaTime();
    }
    source->SetVolume(0.0f);
    source->Stop();
}

// A stopped routine never reaches its last lines, so _fadingIn is cleared here; otherwise the next
// PlayBGM could take a stale source for the one fading in. Volumes and playback stay as they are
// for the caller's new fade to pick up.
void SoundManager::StopMusicRoutines() {
    for (const auto& handle : _musicRoutines) {
        if (handle.IsRunning()) {
            StopRoutine(handle);
        }
    }
    _musicRoutines.clear();
    _fadingIn = {};
}

bool SoundManager::MusicRoutineRunning() const {
    return std::any_of(_musicRoutines.begin(), _musicRoutines.end(), [](const auto& h) { return h.IsRunning(); });
}

void SoundManager::PlaySFX(SFXTpye clipName) {
    const auto it = _sfxClipDict.find(clipName);
    if (it == _sfxClipDict.end()) {
        if (!_silent)
            engine::Log::Warning("SoundManager: SFX AudioClip '" + std::string(Sound::ToString(clipName)) + "' not found!");
        return;
    }
    Ref<AudioSource> source = GetAvailableSFXSource();
    // Pool sources pass from one effect to another, so clip and volume are both set anew for each
    // play.
    source->SetClip(it->second.Clip);
    source->SetVolume(it->second.Volume * _masterSfxVolume);
    source->Play();
}

// Each probed source moves from the head to the tail before it is tested, so successive calls work
// their way round the pool instead of reusing the first source. With 12 sources and the first 10
// busy, the last two are not looked at and a 13th is added.
Ref<AudioSource> SoundManager::GetAvailableSFXSource() {
    for (int i = 0; i < kSfxProbeCount && !_sfxSources.empty(); ++i) {
        Ref<AudioSource> source = _sfxSources.front();
        _sfxSources.pop_front();
        if (!source) {
            continue;  // destroyed from outside: it leaves the pool
        }
        _sfxSources.push_back(source);
        if (!source->IsPlaying()) {
            return source;
        }
    }
    return CreateAndEnqueueNewAudioSource();
}

Ref<AudioSource> SoundManager::CreateAndEnqueueNewAudioSource() {
    const bool muted = IsSfxMute();
    Ref<AudioSource> source = GetGameObject().AddComponent<AudioSource>();
    source->SetMute(muted);
    _sfxSources.push_back(source);
    return source;
}

bool SoundManager::IsBgmMute() const { return _bgmSource && _bgmSource->Mute(); }

bool SoundManager::IsSfxMute() const {
    return std::any_of(_sfxSources.begin(), _sfxSources.end(), [](const auto& s) { return s && s->Mute(); });
}

// The switch is stored even when no source exists yet; Init then reads it back from the store and
// applies it.
void SoundManager::SetBgmMute(bool isMute) {
    for (const Ref<AudioSource>& source : {_bgmSource, _bgmSourceTemp}) {
        if (source) {
            source->SetMute(isMute);
        }
    }
    engine::Settings::SetInt(BGM_MUTE_KEY, isMute ? 1 : 0);
    engine::Settings::Save();
}

void SoundManager::SetSfxMute(bool isMute) {
    for (const Ref<AudioSource>& source : _sfxSources) {
        if (source) {
            source->SetMute(isMute);
        }
    }
    engine::Settings::SetInt(SFX_MUTE_KEY, isMute ? 1 : 0);
    engine::Settings::Save();
}

// A new master volume touches no source: music takes it up at the next PlayBGM, effects at the
// next PlaySFX.
void SoundManager::SetMasterBgmVolume(float volume) { _masterBgmVolume = std::clamp(volume, 0.0f, 1.0f); }
void SoundManager::SetMasterSfxVolume(float volume) { _masterSfxVolume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace Parvell::Manager

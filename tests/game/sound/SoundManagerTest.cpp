/*
 * Drives the sound manager singleton frame by frame against short tones in a temporary folder and
 * checks what its audio sources do. The fixture points the asset variable at that folder and
 * builds an engine; Started() then steps frames until the manager reports itself ready. From there
 * a test makes a request, steps a counted number of frames, and reads the two music sources or the
 * effect sources. Since time moves by fixed steps, the frame counts stand for exact stages of the
 * half-second music fade. Anything that start-up reads, such as stored switches or the sound data,
 * has to be in place before Started() is called.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "game/data/sound/SoundManager.h"
#include "support/LogCheck.h"
#include "support/SoundTestFiles.h"

namespace {

using engine::AudioSource;
using engine::Ref;
using Parvell::Manager::SoundManager;
using Parvell::Sound::BGMType;
using Parvell::Sound::SFXTpye;

// One step is 1/60 s, so 15 frames are 0.25 s and 31 frames about 0.517 s. Tests use 31 rather
// than 30 to get past a 0.5 s fade, so that float rounding in the summed time cannot leave it a
// hair short.
constexpr float kFrame = 1.0f / 60.0f;

// Sound data of the tests: every track but Title and every effect but Gacha, with short tones.
std::string TestSoundData() {
    // Both effects share one clip and differ only in volume, so a test can tell which entry was
    // played by reading 0.5 or 0.9 from the source.
    return R"({
      "bgmClips": [
        {"Name": "Lobby", "Clip": "Sound/BGM/Lobby", "Volume": 0.8},
        {"Name": "MiniGame", "Clip": "Sound/BGM/MiniGame", "Volume": 0.6},
        {"Name": "Fever", "Clip": "Sound/BGM/Fever"}
      ],
      "sfxClips": [
        {"Name": "ClickButtonShort", "Clip": "Sound/SFX/Click", "Volume": 0.5},
        {"Name": "GachaResult", "Clip": "Sound/SFX/Click", "Volume": 0.9}
      ]
    })";
}

// Tests share the singleton manager and the static engine state, so each one gets its own folder,
// settings file and engine.
class SoundManagerTest : public ::testing::Test {
protected:
    // The members, engine_ included, are built before this body runs. The files written here
    // therefore only have to exist by the time frames are stepped, which is also why a test may
    // still replace them before Started().
    SoundManagerTest() : assetsEnv_("LUMARO_ASSETS", temp_.Path().string()) {
        engine::AudioDevice::ForceSilent(true);
        // Two seconds is longer than the stretches after which a test reads a play position, so
        // the position has not yet wrapped round to the start of the loop.
        for (const char* track : {"Lobby", "MiniGame", "Fever"}) {
            testsupport::WriteToneWave(temp_.Path() / "Sound" / "BGM" / (std::string(track) + ".wav"), 2.0);
        }
        // At 0.2 s an effect lasts 12 frames, so stepping 20 frames is enough to see it end.
        testsupport::WriteToneWave(temp_.Path() / "Sound" / "SFX" / "Click.wav", 0.2);
        testsupport::WriteText(temp_.Path() / "Sound" / "SoundData.json", TestSoundData());
    }
    // The silent switch is static and would otherwise carry over into whatever test runs next in
    // the same process.
    ~SoundManagerTest() override { engine::AudioDevice::ForceSilent(false); }

    // Uses no fixture state, because it is called from the initializer of engine_ before the
    // fixture's constructor body has run.
    static std::unique_ptr<engine::Engine> NewEngine(const std::string& settingsPath = "") {
        engine::EngineOptions options;
        options.settingsPath = settingsPath;
        return std::make_unique<engine::Engine>(options);
    }
    // Advances the engine by n fixed steps; no wall-clock waiting is involved, so results do not
    // depend on the speed of the machine.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->Step(kFrame);
        }
    }
    // Creates the manager and runs its start-up.
    SoundManager& Started() {
        // The first call to Instance() may come earlier: a test that wants to configure the
        // manager before start-up calls it itself, and the same object is returned here.
        SoundManager& manager = SoundManager::Instance();
        // Start-up may take several frames. The loop stops at the first frame that finds the
        // manager ready, and after five frames at the latest, so a start-up that hangs fails the
        // test instead of blocking it.
        for (int i = 0; i < 5 && !manager.IsInitialized; ++i) {
            Frames(1);
        }
        // EXPECT and not ASSERT, since the ASSERT macros return without a value and cannot be used
        // in a function that returns a reference. A failed start-up is reported, and the test goes
        // on.
        EXPECT_TRUE(manager.IsInitialized);
        return manager;
    }
    // The music source playing a clip of the given track name, or none.
    static std::vector<Ref<AudioSource>> PlayingMusic(const SoundManager& m) {
        // The result holds two sources during a cross-fade, one when a track plays alone and none
        // in silence. BgmSource() comes first if it is playing, whichever of the two holds the
        // newer track.
        std::vector<Ref<AudioSource>> out;
        for (auto s : {m.BgmSource(), m.BgmSourceTemp()}) {
            if (s && s->IsPlaying()) out.push_back(s);
        }
        return out;
    }
    // A null source or one without a clip gives an empty string, so a comparison with a track name
    // fails cleanly instead of dereferencing null.
    static std::string TrackOf(const Ref<AudioSource>& s) { return s && s->Clip() ? s->Clip()->Name() : ""; }

    // The order of these members matters: the asset variable and the settings path are derived
    // from temp_, and engine_ from settingsPath_. Destruction runs the other way, so the engine is
    // gone before the folder.
    testsupport::TempFolder temp_;
    testsupport::ScopedEnv assetsEnv_;
    std::string settingsPath_ = (temp_.Path() / "settings.json").string();
    std::unique_ptr<engine::Engine> engine_ = NewEngine(settingsPath_);
};

TEST_F(SoundManagerTest, StartUpMakesTheSourcesOnItsOwnObject) {
    SoundManager& m = Started();
    EXPECT_EQ(m.GetGameObject().Name(), "(singleton) SoundManager");
    ASSERT_TRUE(m.BgmSource());
    ASSERT_TRUE(m.BgmSourceTemp());
    // Both sources loop because either one can end up carrying the current track.
    EXPECT_TRUE(m.BgmSource()->Loop());
    EXPECT_TRUE(m.BgmSourceTemp()->Loop());
    EXPECT_EQ(m.SfxSources().size(), 10u);
    // Two music sources and ten effect sources make 12, so the count shows that they all sit on
    // the manager's own object and that nothing else added one.
    EXPECT_EQ(m.GetGameObject().GetComponents<AudioSource>().size(), 12u);
}

// The targets are the master volume times the volume in the sound data: at master 0.5, Lobby is
// 0.5 * 0.8 = 0.4 and MiniGame is 0.5 * 0.6 = 0.3.
struct CrossfadeCase {
    const char* name;
    float master;
    float lobbyTarget;
    float miniGameTarget;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const CrossfadeCase& c, std::ostream* out) { *out << c.name; }

class CrossfadeTest : public SoundManagerTest, public ::testing::WithParamInterface<CrossfadeCase> {};

TEST_P(CrossfadeTest, CrossfadeRunsOnRealTimeFromStartThroughHalfwayToEnd) {
    const CrossfadeCase& c = GetParam();
    SoundManager& m = SoundManager::Instance();
    // Set before the first frame, so the test also shows that start-up keeps a master volume
    // chosen earlier.
    m.SetMasterBgmVolume(c.master);
    Started();
    engine::Time::SetTimeScale(0.0f);  // the game is paused: the music still changes

    m.PlayBGM(BGMType::Lobby);
    // The first track fades in from silence as well; after 31 frames it has reached its target and
    // is the only one playing.
    Frames(31);
    ASSERT_EQ(PlayingMusic(m).size(), 1u);
    const Ref<AudioSource> lobby = PlayingMusic(m)[0];
    EXPECT_FLOAT_EQ(lobby->Volume(), c.lobbyTarget);

    m.PlayBGM(BGMType::MiniGame);
    // The test does not assume which source the first track landed on; the new track must be on
    // the other one.
    const Ref<AudioSource> mini = lobby == m.BgmSource() ? m.BgmSourceTemp() : m.BgmSource();
    EXPECT_EQ(TrackOf(mini), "MiniGame");
    EXPECT_TRUE(lobby->IsPlaying());
    EXPECT_TRUE(mini->IsPlaying());
    // No frame has passed since the request, so the fade stands at zero: the old track is still at
    // its full target and the new one already runs, at volume 0.
    EXPECT_FLOAT_EQ(lobby->Volume(), c.lobbyTarget);
    EXPECT_FLOAT_EQ(mini->Volume(), 0.0f);

    Frames(15);  // 0.25 s of the 0.5 s
    // The fade is linear, so halfway both are at half their target: 0.4 and 0.3 for the Full case.
    // The tolerance absorbs rounding in the 15 summed steps.
    EXPECT_NEAR(lobby->Volume(), c.lobbyTarget / 2, 1e-4f);
    EXPECT_NEAR(mini->Volume(), c.miniGameTarget / 2, 1e-4f);

    // 15 + 16 = 31 frames since the request, just beyond the end of the fade.
    Frames(16);
    EXPECT_FALSE(lobby->IsPlaying());
    EXPECT_EQ(lobby->Volume(), 0.0f);
    EXPECT_TRUE(mini->IsPlaying());
    EXPECT_FLOAT_EQ(mini->Volume(), c.miniGameTarget);
}

INSTANTIATE_TEST_SUITE_P(MasterVolumes, CrossfadeTest,
                         ::testing::Values(CrossfadeCase{"Full", 1.0f, 0.8f, 0.6f}, CrossfadeCase{"Half", 0.5f, 0.4f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Requests for music, each after a number of frames.
struct MusicScriptCase {
    // Each pair holds the frames to run first and then the track to ask for. A count of 0 puts the
    // request on the same frame as the one before it.
    const char* name;
    std::vector<std::pair<int, BGMType>> script;
};
void PrintTo(const MusicScriptCase& c, std::ostream* out) { *out << c.name; }

class MusicScriptTest : public SoundManagerTest, public ::testing::WithParamInterface<MusicScriptCase> {};

TEST_P(MusicScriptTest, PlayingDuringACrossfadeNeverGoesSilentAndEndsOnTheLastTrack) {
    const MusicScriptCase& c = GetParam();
    SoundManager& m = Started();
    m.PlayBGM(BGMType::Lobby);
    Frames(31);
    // The frames run before the request, so the checks inside cover the fade started by the
    // previous request; the fade of the last one is covered by the loop further down.
    for (auto [framesBefore, track] : c.script) {
        for (int i = 0; i < framesBefore; ++i) {
            Frames(1);
            // The volumes of the playing sources are summed, because in a cross-fade one of them
            // may be near zero while the other carries the music.
            float audible = 0;
            for (auto s : PlayingMusic(m)) audible += s->Volume();
            EXPECT_GT(audible, 0.0f) << "the music went silent";
        }
        m.PlayBGM(track);
    }
    // 40 frames are about 0.67 s, enough for the last fade to finish and for a leftover earlier
    // fade to show itself by stopping the wrong source.
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        float audible = 0;
        for (auto s : PlayingMusic(m)) audible += s->Volume();
        EXPECT_GT(audible, 0.0f) << "the music went silent";
    }
    const auto playing = PlayingMusic(m);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(TrackOf(playing[0]), std::string(ToString(c.script.back().second)));
    // The tracks a script may end on. Title is not among them, and at() would throw for it.
    const std::map<BGMType, float> targets = {
        {BGMType::Lobby, 0.8f}, {BGMType::MiniGame, 0.6f}, {BGMType::Fever, 1.0f}};  // Fever: no volume given
    EXPECT_FLOAT_EQ(playing[0]->Volume(), targets.at(c.script.back().second));
}

// Second requests mid-fade, and bursts of requests on consecutive frames.
INSTANTIATE_TEST_SUITE_P(
    Scripts, MusicScriptTest,
    ::testing::Values(MusicScriptCase{"TwoTracksOnOneFrame", {{10, BGMType::MiniGame}, {0, BGMType::Fever}}},
                      MusicScriptCase{"ABurstOnConsecutiveFrames",
                                      {{1, BGMType::MiniGame}, {1, BGMType::Fever}, {1, BGMType::Lobby}, {1, BGMType::Fever}}},
                      MusicScriptCase{"TheSameTrackAgainMidFade", {{20, BGMType::Fever}, {25, BGMType::Fever}}},
                      // The track fading in is on the first source in these two: two overlapping
                      // fades would each stop one of the sources at their end.
                      MusicScriptCase{"AFadeInOnTheFirstSource", {{10, BGMType::MiniGame}, {40, BGMType::Fever}, {10, BGMType::Lobby}}},
                      MusicScriptCase{"ABurstWhileTheFirstSourceFadesIn",
                                      {{10, BGMType::MiniGame}, {40, BGMType::Fever}, {1, BGMType::Lobby}, {1, BGMType::MiniGame}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, PlayingTheCurrentTrackRestartsItWithACrossfade) {
    SoundManager& m = Started();
    m.PlayBGM(BGMType::Lobby);
    // 40 frames take the track to about 0.67 s, clearly away from the start, so a restart can be
    // told from a track that simply went on.
    Frames(40);
    const Ref<AudioSource> first = PlayingMusic(m).at(0);
    EXPECT_GT(first->Time(), 0.5f);

    // Asking for the current track is not ignored: it begins again from 0 on the other source
    // while the first one fades out.
    m.PlayBGM(BGMType::Lobby);
    const Ref<AudioSource> second = first == m.BgmSource() ? m.BgmSourceTemp() : m.BgmSource();
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(TrackOf(second), "Lobby");
    EXPECT_EQ(second->Time(), 0.0f);
    Frames(31);
    EXPECT_EQ(PlayingMusic(m).size(), 1u);
    EXPECT_TRUE(second->IsPlaying());
}

TEST_F(SoundManagerTest, MutedMusicStaysSilentThroughACrossfadeAndResumesWithoutRestart) {
    SoundManager& m = Started();
    m.PlayBGM(BGMType::Lobby);
    Frames(31);
    m.SetBgmMute(true);
    EXPECT_TRUE(m.IsBgmMute());
    // Both sources are muted, including the idle one, since that is where the next track will
    // start.
    EXPECT_TRUE(m.BgmSource()->Mute());
    EXPECT_TRUE(m.BgmSourceTemp()->Mute());

    m.PlayBGM(BGMType::MiniGame);
    // The middle of the fade, where both volumes are above zero: about 0.4 for the old track and
    // 0.3 for the new.
    Frames(15);
    for (auto s : {m.BgmSource(), m.BgmSourceTemp()}) {
        EXPECT_TRUE(s->Mute());
        EXPECT_GT(s->Volume(), 0.0f) << "mute is kept apart from volume";
    }
    Frames(20);
    const Ref<AudioSource> mini = PlayingMusic(m).at(0);
    const float position = mini->Time();
    m.SetBgmMute(false);
    EXPECT_FALSE(m.IsBgmMute());
    EXPECT_TRUE(mini->IsPlaying());
    // No frame runs between the two readings, so they must be exactly equal; a restart on unmuting
    // would put the position back to 0.
    EXPECT_EQ(mini->Time(), position);
    EXPECT_FLOAT_EQ(mini->Volume(), 0.6f);
    EXPECT_FALSE(m.IsSfxMute());
}

TEST_F(SoundManagerTest, MuteSwitchesAreStoredAtOnce) {
    SoundManager& m = Started();
    // Reads the settings file from disk on each call, not the values held in memory, and no frame
    // is stepped after a switch, so a delayed save would be noticed. Unreadable text gives a
    // discarded value here, on which value() then throws and fails the test.
    const auto stored = [this] {
        std::ifstream in(settingsPath_);
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str(), nullptr, false);
    };
    m.SetBgmMute(true);
    // The fallback of -1 keeps a missing key apart from a stored 0.
    EXPECT_EQ(stored().value("BGM_MUTE", -1), 1);
    m.SetSfxMute(true);
    EXPECT_EQ(stored().value("SFX_MUTE", -1), 1);
    EXPECT_TRUE(m.IsSfxMute());
    for (const auto& s : m.SfxSources()) EXPECT_TRUE(s->Mute());
    m.SetBgmMute(false);
    m.SetSfxMute(false);
    EXPECT_EQ(stored().value("BGM_MUTE", -1), 0);
    EXPECT_EQ(stored().value("SFX_MUTE", -1), 0);
}

struct StoredMuteCase {
    const char* name;
    int bgm, sfx;  // -1: not stored
    bool bgmMuted, sfxMuted;
};
void PrintTo(const StoredMuteCase& c, std::ostream* out) { *out << c.name; }

class StoredMuteTest : public SoundManagerTest, public ::testing::WithParamInterface<StoredMuteCase> {};

TEST_P(StoredMuteTest, MuteSwitchesAreRestoredAtStartUp) {
    const StoredMuteCase& c = GetParam();
    // Has to come before Started(), because start-up reads the switches. A negative number leaves
    // the key absent.
    if (c.bgm >= 0) engine::Settings::SetInt("BGM_MUTE", c.bgm);
    if (c.sfx >= 0) engine::Settings::SetInt("SFX_MUTE", c.sfx);
    SoundManager& m = Started();
    EXPECT_EQ(m.IsBgmMute(), c.bgmMuted);
    EXPECT_EQ(m.IsSfxMute(), c.sfxMuted);
    // Start-up also writes the switch back as a plain 0 or 1: with nothing stored the key becomes
    // 0, and a stored 2, which does not count as muted, becomes 0 too.
    EXPECT_EQ(engine::Settings::GetInt("BGM_MUTE", -1), c.bgmMuted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, StoredMuteTest,
                         ::testing::Values(StoredMuteCase{"MusicMuted", 1, 0, true, false},
                                           StoredMuteCase{"EffectsMuted", 0, 1, false, true},
                                           StoredMuteCase{"NothingStored", -1, -1, false, false},
                                           StoredMuteCase{"MusicStoredAsTwo", 2, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class EleventhEffectTest : public SoundManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EleventhEffectTest, TheEleventhEffectGrowsThePoolMutedWhenEffectsAreMuted) {
    const bool muted = GetParam();
    SoundManager& m = Started();
    m.SetSfxMute(muted);
    // No frame passes between these calls, so none of the effects can end and all ten sources are
    // taken.
    for (int i = 0; i < 10; ++i) m.PlaySFX(SFXTpye::ClickButtonShort);
    EXPECT_EQ(m.SfxSources().size(), 10u);
    for (const auto& s : m.SfxSources()) EXPECT_TRUE(s->IsPlaying());

    // With no free source left, the manager adds one instead of cutting off an effect or dropping
    // the request.
    m.PlaySFX(SFXTpye::GachaResult);
    ASSERT_EQ(m.SfxSources().size(), 11u);
    const Ref<AudioSource> added = m.SfxSources().back();
    EXPECT_TRUE(added->IsPlaying());
    // The added source did not exist when the switch was set, so it has to take over the mute
    // state when it is created.
    EXPECT_EQ(added->Mute(), muted);
    EXPECT_FLOAT_EQ(added->Volume(), 0.9f);

    // Once the effects have ended, the pool is reused and never shrinks.
    Frames(20);
    // 20 frames are about 0.33 s, longer than the 0.2 s clip, so there are idle sources to take
    // and the count stays at 11.
    m.PlaySFX(SFXTpye::ClickButtonShort);
    EXPECT_EQ(m.SfxSources().size(), 11u);
}

INSTANTIATE_TEST_SUITE_P(Effects, EleventhEffectTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Muted" : "Audible"); });

TEST_F(SoundManagerTest, AMissingEntryGivesOneWarningAndChangesNothing) {
    SoundManager& m = Started();
    m.PlayBGM(BGMType::Lobby);
    Frames(31);
    const Ref<AudioSource> lobby = PlayingMusic(m).at(0);

    // Capturing starts after start-up and the first track, so the count of two lines below covers
    // just the two failed requests.
    engine::Log::Capture capture;
    testsupport::ExpectLog expectSfx(engine::LogLevel::Warning, "SFX AudioClip 'Gacha' not found!", 1);
    testsupport::ExpectLog expectBgm(engine::LogLevel::Warning, "BGM AudioClip 'Title' not found!", 1);
    m.PlaySFX(SFXTpye::Gacha);
    m.PlayBGM(BGMType::Title);
    // Runs for a whole fade length, so a fade begun by mistake would have changed or stopped the
    // current track by now.
    Frames(31);
    const auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[0].text, "SoundManager: SFX AudioClip 'Gacha' not found!");
    EXPECT_EQ(lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "SoundManager: BGM AudioClip 'Title' not found!");
    EXPECT_EQ(m.SfxSources().size(), 10u);
    for (const auto& s : m.SfxSources()) EXPECT_FALSE(s->IsPlaying());
    ASSERT_EQ(PlayingMusic(m).size(), 1u);
    // Still the same source and not merely the same track, so the failed request did not restart
    // Lobby either.
    EXPECT_EQ(PlayingMusic(m)[0], lobby);
    EXPECT_FLOAT_EQ(lobby->Volume(), 0.8f);
}

// One faulty form of the sound data, the log text it must cause, and whether Lobby can still be
// played afterwards.
struct FaultyDataCase {
    const char* name;
    std::string data;  // empty: no file
    engine::LogLevel level;
    const char* logged;
    bool lobbyPlays;
    // Decides whether a later request for Lobby warns. A clip whose file is missing is dropped at
    // load, leaving no entries and so no warning; a clip that does not decode keeps its entry, and
    // playing it gives one.
    bool dataHasEntries = true;  // some entry survives the load
};
void PrintTo(const FaultyDataCase& c, std::ostream* out) { *out << c.name; }

class FaultySoundDataTest : public SoundManagerTest, public ::testing::WithParamInterface<FaultyDataCase> {};

TEST_P(FaultySoundDataTest, FaultySoundDataIsReportedAndStartUpStillCompletes) {
    const FaultyDataCase& c = GetParam();
    // Starts like a wave file but holds no usable sound. It is written for every case, though only
    // ClipDoesNotDecode refers to it.
    testsupport::WriteText(temp_.Path() / "Sound" / "BGM" / "Broken.wav", "RIFF....WAVEnothing");
    const auto file = temp_.Path() / "Sound" / "SoundData.json";
    if (c.data.empty()) {
        std::filesystem::remove(file);
    } else {
        // Replaces the good data written by the fixture; the manager has not started yet, so it
        // only ever sees this version.
        testsupport::WriteText(file, c.data);
    }
    engine::Log::Capture capture;
    testsupport::ExpectLog expectLogged(c.level, c.logged, 1);
    // For NotJson this expects 0 warnings, as no entry is left; for ClipDoesNotDecode it expects
    // 1, from the PlayBGM call below.
    testsupport::ExpectLog expectLobbyMissing(engine::LogLevel::Warning, "BGM AudioClip 'Lobby' not found!",
                                        !c.lobbyPlays && c.dataHasEntries ? 1 : 0);
    SoundManager& m = Started();
    EXPECT_TRUE(capture.Contains(c.logged));
    m.PlayBGM(BGMType::Lobby);
    Frames(31);
    const auto playing = PlayingMusic(m);
    EXPECT_EQ(playing.size(), c.lobbyPlays ? 1u : 0u);
    if (c.lobbyPlays) {
        // In the NameTwice case 0.8 shows that the first entry is kept, since the second one asks
        // for 0.2.
        EXPECT_FLOAT_EQ(playing.at(0)->Volume(), 0.8f);
    } else {
        // With no entry left in the sound data, the load's own lines are the only ones; playing stays quiet.
        EXPECT_EQ(capture.Contains("SoundManager: BGM AudioClip 'Lobby' not found!"), c.dataHasEntries);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Data, FaultySoundDataTest,
    ::testing::Values(
        FaultyDataCase{"NotJson", "{ this is not json", engine::LogLevel::Error, "not a JSON object", false, false},
        FaultyDataCase{"MissingFile", "", engine::LogLevel::Error, "not found; no sounds", false, false},
        FaultyDataCase{"NameTwice", R"({"bgmClips": [{"Name": "Lobby", "Clip": "Sound/BGM/Lobby", "Volume": 0.8},
                                        {"Name": "Lobby", "Clip": "Sound/BGM/Fever", "Volume": 0.2}]})",
                       engine::LogLevel::Error, "'Lobby' stands twice", true},
        FaultyDataCase{"UnknownName", R"({"bgmClips": [{"Name": "Boss", "Clip": "Sound/BGM/Lobby"},
                                          {"Name": "Lobby", "Clip": "Sound/BGM/Lobby", "Volume": 0.8}]})",
                       engine::LogLevel::Warning, "unknown name 'Boss'", true},
        FaultyDataCase{"ClipFileMissing", R"({"bgmClips": [{"Name": "Lobby", "Clip": "Sound/BGM/Nowhere"}]})",
                       engine::LogLevel::Warning, "'Sound/BGM/Nowhere' of 'Lobby' not found", false, false},
        FaultyDataCase{"ClipDoesNotDecode", R"({"bgmClips": [{"Name": "Lobby", "Clip": "Sound/BGM/Broken.wav"}]})",
                       engine::LogLevel::Warning, "cannot decode clip", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, StopBGMFadesBothSourcesOut) {
    SoundManager& m = Started();
    m.PlayBGM(BGMType::Lobby);
    // Ten frames are about 0.17 s, so the stop arrives while the track is still fading in, at
    // roughly a third of its target.
    Frames(10);
    m.StopBGM();
    Frames(31);
    EXPECT_TRUE(PlayingMusic(m).empty());
    // Both sources must end at exactly 0, the one that never carried a track included.
    EXPECT_EQ(m.BgmSource()->Volume(), 0.0f);
    EXPECT_EQ(m.BgmSourceTemp()->Volume(), 0.0f);

    // Music asked for after a stop plays as usual.
    m.PlayBGM(BGMType::Fever);
    Frames(31);
    ASSERT_EQ(PlayingMusic(m).size(), 1u);
    EXPECT_EQ(TrackOf(PlayingMusic(m)[0]), "Fever");
}

}  // namespace

// The clock and fever side of the mini-game panel: the per-frame update (clocks, sliders, stun
// recovery, fever start and end), the rush time a hit adds, the fever level-up with the mission
// notice, and the background flash.
#include "game/minigame/HorseRushPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/widget/Image.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "engine/widget/WidgetTweens.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/data/sound/SoundManager.h"
#include "game/minigame/BubbleCard.h"
#include "game/minigame/HorseRushManager.h"

using Parvell::Lumaro::Enum::CollectionMethod;
using Parvell::Manager::DataManager;
using Parvell::Manager::GameManager;
using Parvell::Manager::SoundManager;
using Parvell::UI::Event::UIEvents;
using Parvell::Util::Local;

void HorseRushPanel::Update() {
    // 1. The arrow keys touch too, whether or not a run is going.
    if (engine::Input::GetKeyDown(engine::KeyCode::Left)) Touch(true);
    if (engine::Input::GetKeyDown(engine::KeyCode::Right)) Touch(false);

    // 2. The clocks wait for the first accepted touch.
    if (!_isGameStart) return;

    // 3. Both clocks run.
    const float dt = engine::Time::DeltaTime();
    _rushTime -= dt;
    _limitTime -= dt;

    // 4. The time text is refreshed about every 0.1 s.
    if (_nextTimeUpdate <= 0) {
        if (_parts.rushTimeText) _parts.rushTimeText->SetText(FormatLimitTime(_limitTime));
        _nextTimeUpdate = 0.1f;
    }
    _nextTimeUpdate -= dt;

    // 5. Either clock at 0 ends the run.
    if (_rushTime <= 0 || _limitTime <= 0) {
        GameOver();
        return;
    }

    // 6-7. Sliders: the limit clock, and the fever (while one is on) or the rush clock.
    if (_parts.timer) _parts.timer->SetValue(_limitTime / DEFAULT_LIMIT_TIME);
    if (_parts.bottomSlider)
        _parts.bottomSlider->SetValue(_feverTime > 0 ? _feverTime / FEVER_TIME : _rushTime / RUSH_LIMIT_TIME);

    // 8. Stun recovery, shown by the touch areas filling up again; they end full.
    const bool wasStunned = _stunTime > 0;
    _stunTime = std::max(0.0f, _stunTime - dt);
    if (_stunTime > 0) {
        SetTouchButtonFill(1 - _stunTime / STUN_TIME);
    } else if (wasStunned) {
        SetTouchButtonFill(1);
    }

    // 9. Fever time.
    const float f0 = _feverTime;
    _feverTime = std::max(0.0f, f0 - dt);

    // 10. Fever start: both counts strictly above their thresholds for the current level.
    if (DEFAULT_FEVER_COUNT + FEVER_INCREASE_MAX * _feverLevel < _levelComboCount &&
        DEFAULT_FEVER_COUNT + FEVER_INCREASE_MIN * _feverLevel < _comboCount) {
        engine::Log::Info("<color=red>###### F E V E R ######</color>");
        PlayBgm(true);
        FadeFeverBg(_feverBgSprite);
        LevelUpFever();
        return;
    }

    // 11. Fever end. Cards dealt as fever cards stay so until they are dealt again.
    if (f0 > 0 && _feverTime == 0) {
        PlayBgm(false);
        FadeFeverBg(_normalBgSprite);
    }
}

void HorseRushPanel::OnDisable() {
    // Leaving the mini-game view stops the clocks; the run is neither ended nor paid.
    _isGameStart = false;
}

void HorseRushPanel::GameOver() {
    _isGameStart = false;
    _isGameOver = true;
    if (HorseRushManager* manager = Manager()) {
        manager->GameOver(_isFree, _score, _normalDoubleScoreCount, _maxFeverStreak, _missionSuccessPhotoID);
    } else {
        engine::Log::Error("[HorseRushPanel] no mini-game manager; the run ends unpaid");
    }
}

HorseRushManager* HorseRushPanel::Manager() const {
    if (_parts.horseRushManager) return _parts.horseRushManager.Get();
    return HorseRushManager::IsInstanceAvailable() ? &HorseRushManager::Instance() : nullptr;
}

void HorseRushPanel::SetAddRushTime() {
    _addRushTimeValue = RushTimeFor(_totalComboCount, BONUS_TIME);
    if (_totalComboCount >= 20000) return;
    std::ostringstream text;
    text << "addRushTimeValue: " << _addRushTimeValue;
    engine::Log::Info(text.str());
}

float HorseRushPanel::RushTimeFor(std::int32_t totalComboCount, float bonusTime) {
    const std::int32_t c = totalComboCount;
    if (c >= 20000) return 0;
    // c / ((30 / c) * 150) is c^2 / 4500, in single precision (0 for c = 0), rounded half to even.
    const float fc = static_cast<float>(c);
    const float quotient = c == 0 ? 0.0f : fc / ((30.0f / fc) * 150.0f);
    const float r = std::nearbyint(quotient);
    return std::max(0.2f, (bonusTime * 100.0f - r) / 100.0f);
}

void HorseRushPanel::LevelUpFever() {
    _feverTime = FEVER_TIME;
    Init();  // every card is dealt again, now as a fever card
    _levelComboCount = 0;
    _currentFeverStreak += 1;
    _feverLevel = std::min(_feverLevel + 1, FEVER_INCREASE_LIMIT - 1);
    _maxFeverStreak = std::max(_maxFeverStreak, _currentFeverStreak);

    const HorseRushManager* manager = Manager();
    if (manager && _maxFeverStreak >= manager->MissionFeverCount()) AnnounceMissionPhoto();
}

void HorseRushPanel::AnnounceMissionPhoto() {
    const auto album = GameManager::Instance().SelectedMinigameAlbum();
    const auto& data = DataManager::Instance();
    if (!album || !data.PhotoBoost() || !data.GetAllPhotoDatas().Contains(album->ID)) {
        engine::Log::Warning("[HorseRushPanel] the mini-game album has no photos; no mission photo");
        return;
    }
    // The first mission photo of the album that is not owned. It becomes owned only when the
    // run is paid, so every later fever of the run repeats this notice.
    for (const auto& [id, photo] : data.GetPhotoDatasByAlbumID(album->ID)) {
        if (photo->CollectionMethod != CollectionMethod::Mission || data.PhotoBoost()->GetLevel(id) != 0) continue;
        _missionSuccessPhotoID = id;
        const auto photoAlbum = data.GetAlbumData(photo->AlbumID);
        const std::string albumName = photoAlbum ? Local::GetLocalizedCSVString(photoAlbum->Name) : std::string();
        UIEvents::OnShowToast(Local::GetLocalizedUIString("SEXY_MODE_UNLOCKED", {albumName}));
        return;
    }
}

void HorseRushPanel::FadeFeverBg(const std::string& newSprite) {
    const auto& background = _parts.background;
    if (!background) return;
    // A flash still running gives way to the new one.
    engine::tween::KillTarget(background->GetGameObject().Self());
    background->SetAlpha(1);
    // The run's own backgrounds are interface art; a photo stands in only within the budget.
    if (newSprite == NORMAL_BG_PATH || newSprite == FEVER_BG_PATH) background->SetSprite(newSprite);
    else background->SetPicture(newSprite);
    auto flash = engine::tween::Sequence::Create();
    flash.Append(engine::widget::Fade(*background, 0, 0.15f));
    flash.Append(engine::widget::Fade(*background, 1, 0.15f));
}

void HorseRushPanel::PlayBgm(bool fever) {
    SoundManager::Instance().PlayBGM(fever ? Parvell::Sound::BGMType::Fever : Parvell::Sound::BGMType::MiniGame);
}

std::string HorseRushPanel::FormatLimitTime(float seconds) {
    // Whole minutes and the seconds within the minute, of the time taken to the millisecond.
    const long long ms = std::llround(std::max(0.0, static_cast<double>(seconds)) * 1000.0);
    const long long total = ms / 1000;
    char text[16];
    std::snprintf(text, sizeof text, "%02lld:%02lld", (total / 60) % 60, total % 60);
    return text;
}

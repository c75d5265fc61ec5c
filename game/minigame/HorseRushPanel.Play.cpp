// The play side of the mini-game panel: run start, the two touch areas, judging a touch against
// the front card, scoring and the combo display, touch sounds and the love effect, stuns, the
// skull that ends a run, and the card queue that moves one place with every hit.
#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widget/Button.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Image.h"
#include "engine/widget/Layout.h"
#include "engine/widget/RectTransform.h"
#include "engine/widget/Slider.h"
#include "engine/widget/Text.h"
#include "engine/widget/WidgetTweens.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/sound/SoundManager.h"
#include "game/minigame/BubbleCard.h"
#include "game/minigame/HorseRushPanel.h"
#include "game/minigame/TouchEffect.h"

using Parvell::Lumaro::Enum::CollectionMethod;
using Parvell::Manager::DataManager;
using Parvell::Manager::GameManager;
using Parvell::Manager::SoundManager;
using Parvell::Sound::SFXTpye;

namespace {

void KillTweensOf(const engine::Ref<BubbleCard>& card) {
    if (card) engine::tween::KillTweens(card->GetTransform());
}

}  // namespace

void HorseRushPanel::Awake() {
    _normalTouchSound = {SFXTpye::NormalTouch1, SFXTpye::NormalTouch2, SFXTpye::NormalTouch3, SFXTpye::NormalTouch4,
                         SFXTpye::NormalTouch5};
    _impactTouchSound = {SFXTpye::ImpactTouch1, SFXTpye::ImpactTouch2, SFXTpye::ImpactTouch3, SFXTpye::ImpactTouch4,
                         SFXTpye::ImpactTouch5};
    if (_parts.leftEffect) _leftAnimator = _parts.leftEffect->GetComponent<TouchEffect>();
    if (_parts.rightEffect) _rightAnimator = _parts.rightEffect->GetComponent<TouchEffect>();

    // Each touch area covers half of the screen. The half is taken in screen pixels and turned
    // into canvas units, so the two halves meet in the middle whatever the canvas scale.
    const float halfScreen = static_cast<float>(engine::Screen::Width() / 2);
    const auto self = Self<HorseRushPanel>();
    for (const auto& [button, isLeft] : {std::pair{_parts.leftButton, true}, std::pair{_parts.rightButton, false}}) {
        if (!button) {
            engine::Log::Error(std::string("[HorseRushPanel] no ") + (isLeft ? "left" : "right") + " touch button");
            continue;
        }
        const bool left = isLeft;
        _touchListeners.push_back(button->AddListener([self, left] {
            if (self) self->Touch(left);
        }));
        if (auto rect = button->GetGameObject().GetComponent<engine::widget::RectTransform>()) {
            const engine::widget::Canvas* canvas = engine::widget::CanvasOf(button->GetGameObject());
            const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
            rect->SetSizeWithCurrentAnchors({halfScreen / (scale > 0 ? scale : 1.0f), rect->Size().y});
        }
    }
}

void HorseRushPanel::OnEnable() {
    SetComboVisible(false);
    ResetOverlays();
    if (_parts.timer) _parts.timer->SetValue(1);
    if (_parts.bottomSlider) _parts.bottomSlider->SetValue(1);
    _limitTime = DEFAULT_LIMIT_TIME;
    if (_parts.rushTimeText) _parts.rushTimeText->SetText(FormatLimitTime(_limitTime));
    if (_parts.scoreText) _parts.scoreText->SetText("0");
    Init();
}

void HorseRushPanel::GameStart(bool isFree) {
    // 1-2. Tuning and the run's state.
    DEFAULT_FEVER_COUNT = 80;
    FEVER_INCREASE_MIN = 4;
    FEVER_INCREASE_MAX = 12;
    _isGameOver = false;

    // 3-4. Backgrounds from the mini-game album, shown with a flash.
    LoadAlbumBackgrounds();
    FadeFeverBg(_normalBgSprite);

    // 5. Clocks and counters.
    _isFree = isFree;
    _limitTime = DEFAULT_LIMIT_TIME;
    _rushTime = 2.0f;
    _stunTime = 0;
    _feverTime = 0;
    _totalComboCount = 0;
    _comboCount = 0;
    _levelComboCount = 0;
    _feverLevel = 0;
    _score = 0;

    // 6-7. Display.
    SetComboVisible(false);
    ResetOverlays();
    if (_parts.timer) _parts.timer->SetValue(1);
    if (_parts.bottomSlider) _parts.bottomSlider->SetValue(1);
    if (_parts.rushTimeText) _parts.rushTimeText->SetText(FormatLimitTime(_limitTime));
    if (_parts.scoreText) _parts.scoreText->SetText("0");

    // 8-10. Rush time per hit, streaks, mission photo, rubies, and a fresh deal.
    SetAddRushTime();
    _currentFeverStreak = 0;
    _maxFeverStreak = 0;
    _missionSuccessPhotoID = -1;
    _normalDoubleScoreCount = 0;
    Init();
}

void HorseRushPanel::LoadAlbumBackgrounds() {
    const auto& game = GameManager::Instance();
    const auto album = game.SelectedMinigameAlbum();
    const auto& data = DataManager::Instance();
    if (!album || !data.GetAllPhotoDatas().Contains(album->ID)) {
        engine::Log::Warning("[HorseRushPanel] the mini-game album has no photos; the backgrounds stay");
        return;
    }
    const bool sexy = game.CurrentMinigameType() == GameManager::MinigameType::Sexy;
    // A later match replaces an earlier one.
    for (const auto& [id, photo] : data.GetPhotoDatasByAlbumID(album->ID)) {
        if (photo->CollectionMethod == CollectionMethod::FullCollection) {
            _feverBgSprite = photo->ImagePath;
        } else if ((sexy && photo->CollectionMethod == CollectionMethod::Mission) ||
                   (!sexy && photo->CollectionMethod == CollectionMethod::Default)) {
            _normalBgSprite = photo->ImagePath;
        }
    }
}

void HorseRushPanel::ResetOverlays() {
    for (const auto* image : {&_parts.stunImage, &_parts.loveEffectImage}) {
        if (!*image) continue;
        engine::tween::KillTarget((*image)->GetGameObject().Self());
        (*image)->SetAlpha(0);
        (*image)->SetFillAmount(1);
    }
}

void HorseRushPanel::SetComboVisible(bool visible) {
    if (_parts.combo) _parts.combo->SetActive(visible);
}

void HorseRushPanel::SetTouchButtonFill(float fill) {
    for (const auto& object : _parts.touchButtonObjectList) {
        if (!object) continue;
        if (auto image = object->GetComponent<engine::widget::Image>()) image->SetFillAmount(fill);
    }
}

engine::Ref<BubbleCard> HorseRushPanel::FrontCard() const {
    return _parts.bubbleCardList.empty() ? engine::Ref<BubbleCard>() : _parts.bubbleCardList.back();
}

void HorseRushPanel::Touch(bool isTouchLeft) {
    // 1. No touch while a card moves outside a fever, nor once the run is over.
    if ((_isAnimationPlaying && !IsFever()) || _isGameOver) return;

    // 2. Touch spacing: none in a fever, 0.05 s outside.
    const double now = engine::Time::TimeSinceStart();
    const float spacing = IsFever() ? FEVER_BUBBLE_MOVE_SPEED : NORMAL_BUBBLE_MOVE_SPEED;
    if (now < _lastTouchTime + spacing) return;

    // 3-4. The first accepted touch starts the clocks; a stun blocks the judging.
    _isGameStart = true;
    if (_stunTime > 0) return;

    // 5. The touched side's effect.
    _lastTouchTime = now;
    if (const auto& animator = isTouchLeft ? _leftAnimator : _rightAnimator) animator->SetTrigger(TouchEffect::TOUCH_TRIGGER);

    // 6. Judged against the front card.
    const engine::Ref<BubbleCard> front = FrontCard();
    if (!front) return;
    const bool hit = front->IsFever() || front->IsLeftCarrot() == isTouchLeft;

    if (hit) {
        // 7. The card leaves the front for the back, drawn behind the others.
        AddComboCount(front->IsGoldCarrot());
        MoveBubbleCard();
        if (front) front->GetTransform().SetSiblingIndex(0);
        _rushTime = std::min(RUSH_LIMIT_TIME, _rushTime + _addRushTimeValue);
        return;
    }

    // 8. A miss ends the combo and the fever streak; the card stays in front.
    _comboCount = 0;
    const std::string comboText = ConvertToSpriteText(0);
    if (_parts.comboText) _parts.comboText->SetText(comboText);
    SetComboVisible(false);
    _currentFeverStreak = 0;
    if (front->IsSkullStone()) {
        GameOver();
        return;
    }
    if (const auto& stun = _parts.stunImage) {
        engine::tween::KillTarget(stun->GetGameObject().Self());
        auto flash = engine::tween::Sequence::Create();
        flash.Append(engine::widget::Fade(*stun, 1, 0.2f));
        flash.Append(engine::widget::Fade(*stun, 0, 0.2f));
    }
    _stunTime = STUN_TIME;
}

void HorseRushPanel::AddComboCount(bool isDoubleScore) {
    _totalComboCount += 1;
    _comboCount += 1;
    // A gold carrot on a card that is not a fever card is one ruby of the reward.
    const auto front = FrontCard();
    if (front && !front->IsFever() && isDoubleScore) _normalDoubleScoreCount += 1;
    if (!IsFever()) _levelComboCount += 1;
    if (_totalComboCount % 100 == 0) SetAddRushTime();
    _score += isDoubleScore ? 2 : 1;

    if (_parts.comboText) _parts.comboText->GetTransform().SetLocalScale({1, 1, 1});
    StartBounceEffect();
    PlayTouchSound(isDoubleScore);

    if (_parts.scoreText) _parts.scoreText->SetText(std::to_string(_score));
    const std::string comboText = ConvertToSpriteText(_comboCount);
    if (_parts.comboText) _parts.comboText->SetText(comboText);
}

void HorseRushPanel::PlayTouchSound(bool isDoubleScore) {
    const std::int32_t n = _touchSoundCount;
    _touchSoundCount = n + 1;
    if ((isDoubleScore && n > 5) || (!isDoubleScore && n > 9)) {
        const auto& sounds = isDoubleScore ? _impactTouchSound : _normalTouchSound;
        if (!sounds.empty()) {
            _lastTouchSound = sounds[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(sounds.size())))];
            SoundManager::Instance().PlaySFX(_lastTouchSound);
        }
        if (const auto& love = _parts.loveEffectImage) {
            engine::tween::KillTarget(love->GetGameObject().Self());
            auto effect = engine::tween::Sequence::Create();
            effect.Append(engine::widget::Fade(*love, 0.3f, 0.15f));
            effect.Append(engine::widget::Fade(*love, 0.1f, 0.1f));
            effect.Append(engine::widget::Fade(*love, 0.4f, 0.15f));
            effect.Append(engine::widget::Fade(*love, 0.0f, 0.3f));
        }
        _touchSoundCount = 0;
        return;
    }
    _lastTouchSound = SFXTpye::ClickButtonShort;
    SoundManager::Instance().PlaySFX(SFXTpye::ClickButtonShort);
}

std::string HorseRushPanel::ConvertToSpriteText(std::int32_t count) {
    SetComboVisible(count > 0);
    if (const auto& combo = _parts.combo) {
        auto& transform = combo->GetTransform();
        if (count == 1) engine::tween::KillTweens(transform);
        transform.SetLocalScale({1, 1, 1});
        if (count == 1) {
            auto pop = engine::tween::Sequence::Create();
            pop.Append(engine::tween::Scale(transform, 1.2f, 0.2f));
            pop.Append(engine::tween::Scale(transform, 1.0f, 0.2f));
        }
    }
    return std::to_string(count);
}

void HorseRushPanel::StartBounceEffect() {
    if (!_parts.comboText) return;
    auto& transform = _parts.comboText->GetTransform();
    const float end = transform.LocalScale().x;
    engine::tween::KillTweens(transform);
    auto bounce = engine::tween::Sequence::Create();
    bounce.Append(engine::tween::Scale(transform, 1.5f * end, 0.1f).SetEase(engine::tween::EaseType::OutQuad));
    bounce.Append(engine::tween::Scale(transform, end, 0.1f).SetEase(engine::tween::EaseType::InQuad));
}

void HorseRushPanel::Init() {
    // A move still running is finished first, so its end cannot stop the new tweens halfway.
    if (_moveSequence.IsActive()) _moveSequence.Kill();
    const bool fever = IsFever();
    for (std::size_t i = 0; i < _parts.bubbleCardList.size(); ++i) {
        const auto& card = _parts.bubbleCardList[i];
        if (!card) continue;
        const int index = static_cast<int>(i);
        KillTweensOf(card);
        engine::tween::LocalMoveY(card->GetTransform(), PlaceY(index), BUBBLE_MOVE_SPEED);
        card->SetScale(index, BUBBLE_MOVE_SPEED);
        card->SetCard(fever);
        card->SetOpacity(index, fever);
    }
    SetTouchButtonFill(1);
}

void HorseRushPanel::MoveBubbleCard() {
    auto& cards = _parts.bubbleCardList;
    if (cards.empty()) return;
    // During a fever a new move may come before the last one ended: that one is finished first,
    // putting every card at its place.
    if (_moveSequence.IsActive()) _moveSequence.Kill();

    // 1. The move begins.
    _isAnimationPlaying = true;
    const engine::Ref<BubbleCard> front = cards.back();
    KillTweensOf(front);

    // 2. The front card goes straight to the back place and is dealt again.
    _moveSequence = engine::tween::Sequence::Create();
    cards.pop_back();
    cards.insert(cards.begin(), front);
    if (front) {
        auto& transform = front->GetTransform();
        const engine::Vec3 p = transform.LocalPosition();
        transform.SetLocalPosition({p.x, PlaceY(0), p.z});
        front->SetCard(IsFever());
    }

    // 3. Every card moves one place forward together.
    const bool fever = IsFever();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& card = cards[i];
        if (!card) continue;
        const int index = static_cast<int>(i);
        const float y = PlaceY(index);
        KillTweensOf(card);
        auto& transform = card->GetTransform();
        const engine::Ref<BubbleCard> target = card;
        auto move = engine::tween::LocalMoveY(transform, y, BUBBLE_MOVE_SPEED);
        // Cut short, the card stands at its place at once.
        move.OnKill([target, y] {
            if (!target) return;
            auto& t = target->GetTransform();
            const engine::Vec3 p = t.LocalPosition();
            t.SetLocalPosition({p.x, y, p.z});
        });
        _moveSequence.Join(move);
        card->SetScale(index, BUBBLE_MOVE_SPEED);
        card->SetOpacity(index, fever);
    }

    // 4. At its end (or cut short) every card stands at its place and touches are taken again.
    const auto self = Self<HorseRushPanel>();
    auto finish = [self] {
        if (!self) return;
        for (const auto& card : self->_parts.bubbleCardList) KillTweensOf(card);
        self->_isAnimationPlaying = false;
    };
    _moveSequence.OnComplete(finish);
    _moveSequence.OnKill(finish);
}

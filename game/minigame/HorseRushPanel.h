#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/data/sound/SFXTpye.h"

namespace engine::widget {
class Button;
class Image;
class Slider;
class Text;
}  // namespace engine::widget

class BubbleCard;
class HorseRushManager;
class TouchEffect;

// The horse-rush mini-game's screen and rules. The player faces a queue of cards and touches
// the half of the screen where the front card shows its carrot. Two clocks run from the first
// accepted touch: the 180 s limit of the run and the rush time of at most 2 s that every hit
// refills a little; the run ends when either runs out, or at a miss on a skull. Long combos
// start 8 s fevers in which every touch hits; fevers in a row form the streak that wins the
// run's mission photo. The clock and fever side is in HorseRushPanel.cpp, the touches and the
// card queue in HorseRushPanel.Play.cpp. Main thread only.
class HorseRushPanel : public engine::Component {
public:
    // The screen parts (values of the scene object). Set them before the panel's object first
    // becomes active: the buttons are wired when the component is created.
    struct Parts {
        engine::Ref<HorseRushManager> horseRushManager;
        // Index 0 is the back of the queue, the last one the front card.
        std::vector<engine::Ref<BubbleCard>> bubbleCardList;
        // The touch areas; the fill of their images shows the recovery from a stun.
        std::vector<engine::Ref<engine::GameObject>> touchButtonObjectList;
        engine::Ref<engine::widget::Button> leftButton;
        engine::Ref<engine::widget::Button> rightButton;
        engine::Ref<engine::GameObject> leftEffect;
        engine::Ref<engine::GameObject> rightEffect;
        engine::Ref<engine::widget::Slider> timer;
        engine::Ref<engine::widget::Text> rushTimeText;
        engine::Ref<engine::widget::Slider> bottomSlider;
        engine::Ref<engine::widget::Text> scoreText;
        engine::Ref<engine::widget::Text> comboText;
        engine::Ref<engine::GameObject> combo;
        engine::Ref<engine::widget::Image> background;
        engine::Ref<engine::widget::Image> stunImage;
        engine::Ref<engine::widget::Image> loveEffectImage;
    };

    // Backgrounds until a run's album gives its own.
    static constexpr const char* NORMAL_BG_PATH = "MiniGame/Prefabs/HorseRush/Image/RushBg";
    static constexpr const char* FEVER_BG_PATH = "MiniGame/Prefabs/HorseRush/Image/RushBg_Fever";

    // --- timing and fever tuning (seconds unless a count) ---
    float STUN_TIME = 0.5f;
    float RUSH_LIMIT_TIME = 2.0f;
    float FEVER_TIME = 8.0f;
    float BONUS_TIME = 0.4f;
    std::int32_t DEFAULT_FEVER_COUNT = 80;
    std::int32_t FEVER_INCREASE_MIN = 4;
    std::int32_t FEVER_INCREASE_MAX = 12;
    std::int32_t FEVER_INCREASE_LIMIT = 10;
    static constexpr float DEFAULT_LIMIT_TIME = 180.0f;
    // Least time between two accepted touches outside and inside a fever.
    static constexpr float NORMAL_BUBBLE_MOVE_SPEED = 0.05f;
    static constexpr float FEVER_BUBBLE_MOVE_SPEED = 0.0f;
    // Length of a card's move and scale tween.
    static constexpr float BUBBLE_MOVE_SPEED = 0.1f;
    // Vertical distance between queue places, and the place of the back card (index 0).
    static constexpr float BUBBLE_MOVE_Y_VALUE = 240.0f;
    static constexpr float BUUBLE_MOVE_Y_ADDED_VALUE = 2640.0f;

    void SetParts(Parts parts) { _parts = std::move(parts); }
    const Parts& GetParts() const { return _parts; }
    void SetHorseRushManager(engine::Ref<HorseRushManager> manager) { _parts.horseRushManager = manager; }

    // --- run ---
    // Starts a run: tuning, album backgrounds, clocks, counters and a fresh deal. The clocks
    // wait for the first accepted touch.
    void GameStart(bool isFree);
    // One touch of the left or right half (buttons and arrow keys).
    void Touch(bool isTouchLeft);
    // Counts a hit; the argument is the front card's gold flag.
    void AddComboCount(bool isDoubleScore);
    // Deals every card at its place.
    void Init();
    // Moves the queue one place after a hit: the front card goes to the back, dealt again.
    void MoveBubbleCard();
    // The combo text, showing the combo display for a count above 0 (a pop at 1).
    std::string ConvertToSpriteText(std::int32_t count);
    void StartBounceEffect();

    // --- clock and fever ---
    // Recomputes the rush time one hit adds from the run's hit count.
    void SetAddRushTime();
    // Starts a fever: deal of fever cards, streak, level, mission notice.
    void LevelUpFever();
    // Shows a new background with a short flash.
    void FadeFeverBg(const std::string& newSprite);

    // --- read-only state ---
    bool IsGameStart() const { return _isGameStart; }
    bool IsGameOver() const { return _isGameOver; }
    float LimitTime() const { return _limitTime; }
    float RushTime() const { return _rushTime; }
    float StunTime() const { return _stunTime; }
    bool IsStun() const { return _stunTime > 0; }
    float FeverTime() const { return _feverTime; }
    bool IsFever() const { return _feverTime > 0; }
    std::int32_t MaxFeverStreak() const { return _maxFeverStreak; }
    std::int32_t MissionSuccessPhotoID() const { return _missionSuccessPhotoID; }
    std::int32_t NormalDoubleScoreCount() const { return _normalDoubleScoreCount; }
    // For the screen and tests.
    float AddRushTimeValue() const { return _addRushTimeValue; }
    std::int32_t TotalComboCount() const { return _totalComboCount; }
    std::int32_t ComboCount() const { return _comboCount; }
    std::int32_t LevelComboCount() const { return _levelComboCount; }
    std::int32_t FeverLevel() const { return _feverLevel; }
    std::int32_t CurrentFeverStreak() const { return _currentFeverStreak; }
    std::int64_t Score() const { return _score; }
    bool IsAnimationPlaying() const { return _isAnimationPlaying; }
    std::int32_t TouchSoundCount() const { return _touchSoundCount; }
    const std::string& NormalBgSprite() const { return _normalBgSprite; }
    const std::string& FeverBgSprite() const { return _feverBgSprite; }
    // The card a touch is judged against (none for an empty queue).
    engine::Ref<BubbleCard> FrontCard() const;
    // The sound the last hit played (ClickButtonShort or a touch sound).
    Parvell::Sound::SFXTpye LastTouchSound() const { return _lastTouchSound; }
    // The touch sounds, in order.
    const std::vector<Parvell::Sound::SFXTpye>& NormalTouchSound() const { return _normalTouchSound; }
    const std::vector<Parvell::Sound::SFXTpye>& ImpactTouchSound() const { return _impactTouchSound; }

    // The rush time one hit adds once the run has this many hits: 0.4 s below 100 hits, 0.38 s
    // below 200, 0.31 s below 300, then 0.2 s, and nothing from 20,000 hits.
    static float RushTimeFor(std::int32_t totalComboCount, float bonusTime);
    // The place of queue index i: 2640 - 240 i.
    static float PlaceY(int index) { return BUUBLE_MOVE_Y_ADDED_VALUE - BUBBLE_MOVE_Y_VALUE * static_cast<float>(index); }
    // The limit clock as the time text shows it, "mm:ss".
    static std::string FormatLimitTime(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void GameOver();
    void SetTouchButtonFill(float fill);
    void SetComboVisible(bool visible);
    void ResetOverlays();
    void PlayBgm(bool fever);
    void PlayTouchSound(bool isDoubleScore);
    void AnnounceMissionPhoto();
    void LoadAlbumBackgrounds();
    HorseRushManager* Manager() const;

    Parts _parts;
    std::vector<engine::Subscription> _touchListeners;   // on the two touch buttons

    // Run state.
    bool _isGameStart = false;
    bool _isGameOver = true;
    bool _isFree = false;
    float _limitTime = DEFAULT_LIMIT_TIME;
    float _rushTime = 2.0f;
    float _addRushTimeValue = 0.4f;
    float _stunTime = 0;
    float _feverTime = 0;
    std::int32_t _totalComboCount = 0;
    std::int32_t _comboCount = 0;
    std::int32_t _levelComboCount = 0;
    std::int32_t _feverLevel = 0;
    std::int64_t _score = 0;
    std::int32_t _currentFeverStreak = 0;
    std::int32_t _maxFeverStreak = 0;
    std::int32_t _missionSuccessPhotoID = -1;
    std::int32_t _normalDoubleScoreCount = 0;
    float _nextTimeUpdate = 0.1f;

    // Touches and card movement. The last touch time starts far back, so the very first touch
    // of the process is never refused for spacing.
    double _lastTouchTime = -1.0e9;
    bool _isAnimationPlaying = false;
    std::int32_t _touchSoundCount = 0;
    Parvell::Sound::SFXTpye _lastTouchSound = Parvell::Sound::SFXTpye::ClickButtonShort;
    engine::tween::Sequence _moveSequence;
    std::vector<Parvell::Sound::SFXTpye> _normalTouchSound;
    std::vector<Parvell::Sound::SFXTpye> _impactTouchSound;
    engine::Ref<TouchEffect> _leftAnimator;
    engine::Ref<TouchEffect> _rightAnimator;

    std::string _normalBgSprite = NORMAL_BG_PATH;
    std::string _feverBgSprite = FEVER_BG_PATH;
};

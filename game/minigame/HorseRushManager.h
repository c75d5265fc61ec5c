#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/routine/Routine.h"
#include "framework/patterns/Singleton.h"

class HorseRushPanel;

// The horse-rush mini-game's manager in the main scene. It holds the player's mini-game
// statistics (taken from the server record when it first runs, sent back with every save) and
// the fever streak a run needs to win its mission photo. It starts runs on the mini-game panel
// and pays them when the panel reports their end (HorseRushManager.Run.cpp).
class HorseRushManager : public Parvell::Core::Singleton<HorseRushManager> {
public:
    std::int64_t MaxScore() const { return _maxScore; }
    std::int32_t MaxFever() const { return _maxFever; }
    std::int32_t PlayCount() const { return _playCount; }
    std::int32_t MissionFeverCount() const { return _missionFeverCount; }
    std::int32_t HorseRushEntryCount() const { return _horseRushEntryCount; }
    std::int32_t HorseRushFreeEntryCount() const { return _horseRushFreeEntryCount; }
    // Milliseconds since the epoch of the last renewal of the run allowance; the smallest
    // value until one happens.
    std::int64_t HorseRushResetTime() const { return _horseRushResetTime; }

    // Re-reads the mission fever count: the tuning value "MISSION_FEVER_COUNT" minus 2.
    void SetMissionFeverCount();

    // The start-up routine: run allowance, statistics from the server record, mission count.
    // Completes in its first step; IsInitialized is set at its end.
    engine::Routine Init();

    // --- runs ---
    // The mini-game panel (a value of the scene object).
    void SetHorseRushPanel(engine::Ref<HorseRushPanel> panel) { _horseRushPanel = panel; }
    engine::Ref<HorseRushPanel> GetHorseRushPanel() const { return _horseRushPanel; }
    // Starts a run: re-reads the mission count, shows the panel and starts it. `isPay` plays no
    // part. The mini-game view calls it with (false, false).
    void GameStart(bool isFreeSweep, bool isPay);
    // The panel's report of a run's end: counts the run against the allowance, keeps the best
    // score and pays the run.
    void GameOver(bool isFreeSweep, std::int64_t score, std::int32_t normalDoubleScoreCount, std::int32_t maxFeverStreak,
                  std::int32_t missionSuccessPhotoID);
    // Pays a run: statistics, twice the score in coins, the rubies, the mission photo (when the
    // streak reached the mission count) and a full-collection photo it completes; then saves and
    // asks for the result modal with the undoubled amounts.
    void GetReward(std::int64_t coinAmount, std::int32_t rubyAmount, std::int32_t maxFeverStreak,
                   std::int32_t missionSuccessPhotoID);

    // The run allowance. Nothing in the game consults it: every run starts.
    // Renews both counts to 2 once a day.
    void ResetEntry();
    bool CanEnterHorseRush(bool isFree, bool isPay) const;
    // Hearts for a fever streak: 0 for no streak, else 0 by a chance that falls with the streak,
    // otherwise 1 to the streak.
    std::int32_t GetHeartAmount(std::int32_t maxFeverStreak) const;

protected:
    void Start() override;

private:
    std::int64_t _maxScore = 0;
    std::int32_t _maxFever = 0;
    std::int32_t _playCount = 0;
    std::int32_t _missionFeverCount = 5;
    std::int32_t _horseRushEntryCount = 0;
    std::int32_t _horseRushFreeEntryCount = 0;
    std::int64_t _horseRushResetTime = INT64_MIN;
    engine::Ref<HorseRushPanel> _horseRushPanel;
};

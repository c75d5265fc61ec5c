#pragma once
#include <cstdint>

#include "engine/routine/Routine.h"
#include "framework/patterns/Singleton.h"

// The horse-rush mini-game's manager in the main scene. It holds the player's mini-game
// statistics (taken from the server record when it first runs, sent back with every save) and
// the fever streak a run needs to win its mission photo. The runs themselves build on it.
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
};

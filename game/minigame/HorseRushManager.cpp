#include "game/minigame/HorseRushManager.h"

#include <climits>
#include <limits>

#include "engine/base/Log.h"
#include "game/data/TuningValue.h"
#include "game/online/AuthManager.h"

void HorseRushManager::Start() {
    Singleton<HorseRushManager>::Start();
    StartRoutine(Init());
}

engine::Routine HorseRushManager::Init() {
    _horseRushEntryCount = 1;
    _horseRushFreeEntryCount = 1;
    _horseRushResetTime = INT64_MIN;

    // The main scene is reached only after sign-in; without a record the statistics stay 0.
    const auto auth = AuthManager::InstanceRef();
    const auto me = auth ? auth->Me() : nullptr;
    if (me && me->User) {
        _maxScore = me->User->MaxScore;
        _maxFever = me->User->MaxFever;
        _playCount = me->User->GamePlayCount;
    } else {
        engine::Log::Warning("[HorseRushManager] no server record; the mini-game statistics start at 0");
    }
    SetMissionFeverCount();
    IsInitialized = true;
    co_return;
}

void HorseRushManager::SetMissionFeverCount() {
    // A count that cannot be read (or is below zero) puts the mission photo out of reach rather
    // than giving it to every run.
    const auto count = Parvell::Manager::ReadTuningAmount("MISSION_FEVER_COUNT");
    _missionFeverCount = count ? *count - 2 : std::numeric_limits<std::int32_t>::max();
}

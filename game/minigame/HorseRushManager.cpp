#include "game/minigame/HorseRushManager.h"

#include <climits>

#include "engine/core/Log.h"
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
    _missionFeverCount = Parvell::Manager::ReadTuningInt("MISSION_FEVER_COUNT") - 2;
}

// The progress save of GameManager: owned photos, balances and mini-game statistics go to the
// server record after every change of progress.
#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/minigame/HorseRushManager.h"
#include "game/online/AuthManager.h"

namespace Parvell::Manager {

namespace {

// A failed save is sent again after these waits (real seconds), then left to the next save.
constexpr float kRetryDelays[] = {1.0f, 2.0f, 4.0f, 8.0f, 16.0f};
constexpr int kRetryCount = static_cast<int>(std::size(kRetryDelays));

}  // namespace

UserDto GameManager::CreateSaveData() const {
    const auto& data = DataManager::Instance();
    auto photoList = std::make_shared<std::vector<std::int32_t>>(
        data.PhotoBoost() ? data.PhotoBoost()->GetOwnedPhotoList() : std::vector<std::int32_t>{});

    const auto& currency = CurrencyManager::Instance();
    auto balances = std::make_shared<CurrencyMap>();
    balances->reserve(3);
    for (std::int32_t id : {101, 102, 103}) (*balances)[std::to_string(id)] = UserDto::ClampToRecord(currency.GetGoods(id));

    // The statistics change only through mini-game runs; until the mini-game manager has read
    // them, the server's own values go back unchanged.
    std::int32_t playCount = 0, maxFever = 0;
    std::int64_t maxScore = 0;
    const auto horseRush = HorseRushManager::InstanceRef();
    const auto auth = AuthManager::InstanceRef();
    const auto* me = auth ? auth->Me().get() : nullptr;
    if (horseRush && horseRush->IsInitialized) {
        playCount = horseRush->PlayCount();
        maxScore = horseRush->MaxScore();
        maxFever = horseRush->MaxFever();
    } else if (me && me->User) {
        playCount = me->User->GamePlayCount;
        maxScore = me->User->MaxScore;
        maxFever = me->User->MaxFever;
    }
    // Like the balances, the statistics go out within the record's range [0, 2,147,483,647]: the
    // server refuses a record outside it.
    return UserDto(std::move(photoList), std::move(balances), UserDto::ClampToRecord(playCount),
                   UserDto::ClampToRecord(maxScore), UserDto::ClampToRecord(maxFever),
                   std::make_shared<std::vector<std::string>>());
}

void GameManager::Save() {
    // Before the balances and the collection are in, a save would overwrite
    // the server's progress with zeros.
    const auto& data = DataManager::Instance();
    if (!data.PhotoBoost() || !data.PhotoBoost()->IsBuilt() || !CurrencyManager::Instance().IsInitialized) {
        engine::Log::Warning("[GameManager] progress is not loaded yet; nothing saved");
        return;
    }
    SendSave(++_saveCount, 0);
}

engine::Task<void> GameManager::SendSave(std::uint64_t saveNumber, int attempt) {
    auto self = Self<GameManager>();
    // Not awaited by the caller; several saves may be in flight, each with its own state.
    const RecordCallResult result = co_await AuthManager::Instance().SendRecord(CreateSaveData());
    if (!self) co_return;
    if (result == RecordCallResult::Ok) {
        _saveFailureShown = false;
        co_return;
    }
    // A newer save carries a newer state already; only the latest one is sent again.
    if (saveNumber != _saveCount) co_return;
    if (result == RecordCallResult::Unauthorised || result == RecordCallResult::Refused) {
        // The same record would be refused again: no retry, and the player is told.
        engine::Log::Error("[GameManager] the server refused the progress save; the next change of progress saves again");
        ReportSaveFailure("SAVE_REFUSED");
        co_return;
    }
    if (attempt >= kRetryCount) {
        engine::Log::Error("[GameManager] progress save failed " + std::to_string(attempt + 1) +
                           " times; the next change of progress saves again");
        ReportSaveFailure("SAVE_FAILED");
        co_return;
    }
    StartRoutine(RetrySaveLater(saveNumber, attempt + 1, kRetryDelays[attempt]));
}

void GameManager::ReportSaveFailure(const char* key) {
    // Once until a save gets through again, not at every change of progress.
    if (_saveFailureShown) return;
    _saveFailureShown = true;
    UI::Event::UIEvents::OnShowToast(Util::Local::GetLocalizedUIString(key));
}

engine::Routine GameManager::RetrySaveLater(std::uint64_t saveNumber, int attempt, float delaySeconds) {
    co_yield engine::WaitForSecondsRealtime{delaySeconds};
    if (saveNumber != _saveCount) co_return;  // a newer save went out meanwhile
    engine::Log::Warning("[GameManager] sending the progress again");
    SendSave(saveNumber, attempt);
}

}  // namespace Parvell::Manager

// The runs of the mini-game manager: starting a run on the panel, and paying it when the panel
// reports its end (coins, rubies, the mission photo and a full-collection photo it completes).
#include <algorithm>
#include <climits>

#include "engine/base/Log.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/minigame/HorseRushManager.h"
#include "game/minigame/HorseRushPanel.h"

using Parvell::Manager::CurrencyManager;
using Parvell::Manager::DataManager;
using Parvell::Manager::GameManager;
using Parvell::UI::Event::UIEvents;
using Parvell::Util::Local;

namespace {

constexpr std::int32_t COIN_ID = 101;
constexpr std::int32_t RUBY_ID = 102;
constexpr std::int64_t DAY_MS = 86400000;

// Days since the epoch of the local date at a UTC time.
std::int64_t LocalDay(std::int64_t utcMs) {
    // With an offset of 540 minutes, 54,000,000 ms UTC becomes 86,400,000 ms local, which is day
    // 1.
    const std::int64_t local = utcMs + static_cast<std::int64_t>(engine::Clock::LocalOffsetMinutes()) * 60000;
    std::int64_t day = local / DAY_MS;
    // Integer division rounds toward zero, which would put times just before the epoch on day 0. A
    // local time of -1 ms gives quotient 0 and remainder -1, and so day -1.
    if (local % DAY_MS < 0) --day;
    return day;
}

}  // namespace

void HorseRushManager::GameStart(bool isFreeSweep, bool isPay) {
    (void)isPay;
    SetMissionFeverCount();
    if (!_horseRushPanel) {
        engine::Log::Error("[HorseRushManager] no mini-game panel is assigned; the run cannot start");
        return;
    }
    _horseRushPanel->GetGameObject().SetActive(true);
    _horseRushPanel->GameStart(isFreeSweep);
}

// The entry is taken here, when the run ends, and not in GameStart.
void HorseRushManager::GameOver(bool isFreeSweep, std::int64_t score, std::int32_t normalDoubleScoreCount,
                                std::int32_t maxFeverStreak, std::int32_t missionSuccessPhotoID) {
    if (isFreeSweep) {
        _horseRushFreeEntryCount -= 1;
    } else {
        _horseRushEntryCount -= 1;
    }
    _maxScore = std::max(_maxScore, score);
    // The coins come from the score, the rubies from the gold carrots hit outside fevers.
    GetReward(score, normalDoubleScoreCount, maxFeverStreak, missionSuccessPhotoID);
}

// The first argument is the plain score: it counts toward _maxScore as it stands, and the doubling
// applies to the credit alone.
void HorseRushManager::GetReward(std::int64_t coinAmount, std::int32_t rubyAmount, std::int32_t maxFeverStreak,
                                 std::int32_t missionSuccessPhotoID) {
    _maxFever = std::max(_maxFever, maxFeverStreak);
    _playCount += 1;
    _maxScore = std::max(_maxScore, coinAmount);

    // The limit is halved for the test because doubling first could overflow a signed integer,
    // which is undefined. A score of 1,500 pays 3,000 coins.
    auto& currency = CurrencyManager::Instance();
    // Twice the score in coins; credits saturate at the largest balance.
    const std::int64_t coins = coinAmount > INT64_MAX / 2 ? INT64_MAX : 2 * coinAmount;
    currency.AddGoods(COIN_ID, coins);
    currency.AddGoods(RUBY_ID, rubyAmount);

    // An ID of -1 stands for no mission photo. A streak equal to the required count is enough.
    if (missionSuccessPhotoID != -1 && maxFeverStreak >= _missionFeverCount) {
        const auto& data = DataManager::Instance();
        const auto photo = data.GetPhotoData(missionSuccessPhotoID);
        // A photo that can't be granted costs the player nothing else: the coins and rubies are
        // already credited, and the save and the result modal still follow.
        if (!photo || !data.PhotoBoost()) {
            engine::Log::Error("[HorseRushManager] mission photo " + std::to_string(missionSuccessPhotoID) +
                               " is not in the data; not granted");
        } else {
            auto& collection = *data.PhotoBoost();
            // The photo has to be added before the album check, or the check would not count the
            // very photo that completes the album.
            collection.IncreaseQuantity(missionSuccessPhotoID, 1);
            // The mission photo may complete its album: then its full-collection photo is due.
            const auto [complete, fullCollectionId] = GameManager::Instance().CheckFullCollection(photo->AlbumID);
            // The level test keeps the bonus from repeating: a later mission photo from a
            // completed album grants nothing more once the full-collection photo has a level.
            if (complete && fullCollectionId != -1 && collection.GetLevel(fullCollectionId) == 0) {
                collection.IncreaseQuantity(fullCollectionId, 1);
                UIEvents::OnShowToast(Local::GetLocalizedUIString("COLLECTION_REWARD_RECEIVED"));
            }
        }
    }

    // The save follows the last grant, so one write covers the whole payout before the result is
    // shown.
    GameManager::Instance().Save();
    UIEvents::OnOpenMiniGameResultModal(coinAmount, rubyAmount, maxFeverStreak, missionSuccessPhotoID);
}

void HorseRushManager::ResetEntry() {
    const std::int64_t now = engine::Clock::UtcNowMs();
    const std::int64_t today = LocalDay(now);
    // INT64_MIN means no reset has happened yet. It is tested first because LocalDay would
    // overflow on it with a negative offset. A clock set back to an earlier day refills nothing.
    if (_horseRushResetTime != INT64_MIN && today <= LocalDay(_horseRushResetTime)) return;
    // Counts are set, not added to, so unused entries do not carry over to the next day.
    _horseRushEntryCount = 2;
    _horseRushFreeEntryCount = 2;
    // Today at local midnight.
    _horseRushResetTime = today * DAY_MS - static_cast<std::int64_t>(engine::Clock::LocalOffsetMinutes()) * 60000;
}

// The free flag decides first: a free run needs a free entry even when isPay is set. Payment
// stands in for the regular count alone.
bool HorseRushManager::CanEnterHorseRush(bool isFree, bool isPay) const {
    if (isFree) return _horseRushFreeEntryCount > 0;
    return isPay || _horseRushEntryCount > 0;
}

std::int32_t HorseRushManager::GetHeartAmount(std::int32_t maxFeverStreak) const {
    if (maxFeverStreak <= 0) return 0;
    float nothingChance = 1.0f;
    switch (maxFeverStreak) {
        case 1: nothingChance = 0.5f; break;
        case 2: nothingChance = 0.3f; break;
        case 3: nothingChance = 0.25f; break;
        case 4: nothingChance = 0.2f; break;
        case 5: nothingChance = 0.1666f; break;
        default: break;
    }
    // Two draws decide the amount: whether there is any at all, then how much, evenly from 1 to
    // the streak, since Range leaves out its upper bound. For a streak of 2 that is 30% for 0 and
    // 35% each for 1 and 2; for a streak of 3, each of 0 to 3 has 25%.
    if (engine::Random::Value() < nothingChance) return 0;
    return engine::Random::Range(1, maxFeverStreak + 1);
}

// The gacha side of GameManager: the selected gacha, what a draw costs, and the draw itself.
#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/data/PhotoGachaTracker.h"
#include "game/data/TuningValue.h"

namespace Parvell::Manager {

using Lumaro::Enum::CollectionMethod;
using Lumaro::Enum::GachaType;
using UI::Event::UIEvents;

namespace {

constexpr std::int32_t COIN_ID = 101;
constexpr std::int32_t RUBY_ID = 102;
constexpr std::int32_t HEART_ID = 103;

Core::PhotoGachaTracker* TrackerOf(GachaType type) {
    const auto& data = DataManager::Instance();
    switch (type) {
        case GachaType::Coin: return data.CoinGachaTracker();
        case GachaType::Ruby: return data.RubyGachaTracker();
        case GachaType::Heart: return data.HeartGachaTracker();
    }
    return nullptr;
}

std::int32_t ClampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void GameManager::StartGacha() {
    _currentGachaType = GachaType::Coin;
    _coinGachaCost = ReadTuningAmount("COIN_GACHA_COST");
    _rubyGachaCost = ReadTuningAmount("RUBY_GACHA_COST");
    _heartGachaCost = ReadTuningAmount("HEART_GACHA_COST");
    _duplicateGachaRubyReward = ReadTuningAmount("DUPLICATE_GACHA_RUBY_REWARD");
    _duplicateGachaHeartReward = ReadTuningAmount("DUPLICATE_GACHA_HEART_REWARD");
}

bool GameManager::CanGacha(std::int32_t count, bool isFree, std::int32_t& costIndex,
                           std::int32_t& requiredCost) const {
    costIndex = -1;
    requiredCost = 1;
    std::int32_t goodsId = 0;
    std::optional<std::int32_t> costPerPhoto;
    // The heart gacha draws only photos not owned: it pays no compensation.
    std::optional<std::int32_t> compensation = 0;
    switch (_currentGachaType) {
        case GachaType::Coin:
            goodsId = COIN_ID;
            costPerPhoto = _coinGachaCost;
            compensation = _duplicateGachaRubyReward;
            break;
        case GachaType::Ruby:
            goodsId = RUBY_ID;
            costPerPhoto = _rubyGachaCost;
            compensation = _duplicateGachaHeartReward;
            break;
        case GachaType::Heart:
            goodsId = HEART_ID;
            costPerPhoto = _heartGachaCost;
            break;
        default:
            throw std::logic_error("gacha type " + std::to_string(static_cast<int>(_currentGachaType)) +
                                   " is not implemented");
    }
    const Core::PhotoGachaTracker* tracker = TrackerOf(_currentGachaType);
    // A draw whose values are unknown is not made at all, rather than made free or paid wrong.
    if (!compensation) return false;
    if (!isFree) {
        costIndex = goodsId;
        if (!costPerPhoto || count < 0) return false;
        // Worked out in 64 bits: a cost beyond the 32-bit range is refused, never wrapped.
        const std::int64_t cost = static_cast<std::int64_t>(count) * *costPerPhoto;
        requiredCost = ClampToInt32(cost);
        if (cost != requiredCost) return false;
        // The whole 64-bit balance counts: a large balance never reads as negative.
        if (CurrencyManager::Instance().GetGoods(costIndex) < cost) return false;
    }
    return tracker && tracker->CanGacha(count);
}

void GameManager::Gacha(std::int32_t count, bool isFree) {
    std::int32_t costIndex = -1;
    std::int32_t requiredCost = 1;
    if (!CanGacha(count, isFree, costIndex, requiredCost)) {
        UIEvents::OnShowToast(Util::Local::GetLocalizedUIString("NOT_ENOUGH_CURRENCY"));
        return;
    }
    auto& currency = CurrencyManager::Instance();
    if (!isFree) currency.SubGoods(costIndex, requiredCost);

    auto& data = DataManager::Instance();
    Core::PhotoBoost& collection = *data.PhotoBoost();
    const auto drawn = TrackerOf(_currentGachaType)->Gacha(count);

    std::int64_t duplicates = 0;
    for (const auto& [photo, copies] : drawn) duplicates += CountDuplicates(copies, collection.GetQuantity(photo->ID));
    if (duplicates > 0) {
        // Both are known and at least zero: CanGacha refuses a draw otherwise.
        if (_currentGachaType == GachaType::Coin) {
            currency.AddGoods(RUBY_ID, duplicates * _duplicateGachaRubyReward.value_or(0));
        } else if (_currentGachaType == GachaType::Ruby) {
            currency.AddGoods(HEART_ID, duplicates * _duplicateGachaHeartReward.value_or(0));
        }
        // The heart gacha draws only photos not owned, so it never yields a duplicate.
    }

    // Albums the draw touched, in the order they first appear in the result (the order of the
    // drawn photos): each album at its first drawn photo. A draw holds a handful of photos, so
    // the earlier ones are searched through.
    for (auto it = drawn.begin(); it != drawn.end(); ++it) {
        const std::int32_t albumId = it->first->AlbumID;
        const auto sameAlbum = [&](const auto& entry) { return entry.first->AlbumID == albumId; };
        if (std::any_of(drawn.begin(), it, sameAlbum)) continue;
        const auto [complete, fullCollectionId] = CheckFullCollection(albumId);
        if (complete && fullCollectionId != -1 && collection.GetLevel(fullCollectionId) == 0) {
            collection.IncreaseQuantity(fullCollectionId, 1);
            UIEvents::ShowToast.Invoke(Util::Local::GetLocalizedUIString("COLLECTION_REWARD_RECEIVED"));
        }
    }

    Save();
    UIEvents::OnOpenGachaResultModal(ExpandDrawResult(drawn));
}

GameManager::PhotoList GameManager::ExpandDrawResult(const Util::OrderedMap<PhotoPtr, std::int32_t>& drawn) {
    PhotoList result;
    std::size_t total = 0;
    for (const auto& [photo, copies] : drawn) total += static_cast<std::size_t>(std::max(copies, 1));
    result.reserve(total);
    for (const auto& [photo, copies] : drawn) result.push_back(photo);
    // Then each photo's further copies, photo by photo: A x3, B x2, C x1 -> A B C | A A | B.
    for (const auto& [photo, copies] : drawn) {
        for (std::int32_t extra = 1; extra < copies; ++extra) result.push_back(photo);
    }
    return result;
}

std::int64_t GameManager::CountDuplicates(std::int32_t copies, std::int32_t quantityAfterDraw) {
    if (copies <= 0) return 0;
    return quantityAfterDraw > copies ? copies : copies - 1;
}

std::pair<bool, std::int32_t> GameManager::CheckFullCollection(std::int32_t albumID) const {
    const auto& data = DataManager::Instance();
    bool complete = true;
    std::int32_t fullCollectionId = -1;
    if (!data.GetAllPhotoDatas().Contains(albumID) || !data.PhotoBoost()) return {complete, fullCollectionId};
    const Core::PhotoBoost& collection = *data.PhotoBoost();
    for (const auto& [id, photo] : data.GetPhotoDatasByAlbumID(albumID)) {
        if (photo->CollectionMethod == CollectionMethod::FullCollection) {
            fullCollectionId = id;  // a later one replaces an earlier one
        } else if (collection.GetQuantity(id) == 0) {
            complete = false;
        }
    }
    return {complete, fullCollectionId};
}

}  // namespace Parvell::Manager

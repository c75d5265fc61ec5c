// Unlocking a locked mission or full-collection photo for rubies.
#include "engine/base/Log.h"
#include "framework/util/EnumTraits.h"
#include "game/core/Local.h"
#include "game/core/UIEvents.h"
#include "game/data/CurrencyManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/data/PhotoBoost.h"
#include "game/data/TuningValue.h"
#include "game/online/AnalyticsManager.h"

namespace Parvell::Manager {

using Lumaro::Enum::CollectionMethod;
using Util::Local;

namespace {

constexpr std::int32_t RUBY_ID = 102;

std::pair<bool, std::string> Refuse(const char* key) { return {false, Local::GetLocalizedUIString(key)}; }

}  // namespace

std::pair<bool, std::string> DataManager::PurchasePhoto(std::int32_t photoId) {
    const PhotoPtr photo = GetPhotoData(photoId);
    if (!photo) return Refuse("PHOTO_NOT_FOUND");
    const bool isMission = photo->CollectionMethod == CollectionMethod::Mission;
    if (!isMission && photo->CollectionMethod != CollectionMethod::FullCollection) return Refuse("PURCHASE_NOT_AVAILABLE");
    if (_photoBoost->GetLevel(photo->ID) >= 1) return Refuse("PHOTO_ALREADY_OWNED");
    // A price that cannot be read (or is below zero) makes the unlock unavailable, never free.
    const auto cost = ReadTuningAmount(isMission ? "UNLOCK_MISSION_PHOTO_COST" : "UNLOCK_FULL_COLLECTION_PHOTO_COST");
    if (!cost) return Refuse("PURCHASE_NOT_AVAILABLE");
    auto& currency = CurrencyManager::Instance();
    // The whole 64-bit balance counts: a large balance never reads as negative.
    if (currency.GetGoods(RUBY_ID) < *cost) return Refuse("NOT_ENOUGH_DIA");

    currency.SubGoods(RUBY_ID, *cost);
    _photoBoost->IncreaseQuantity(photo->ID, 1);

    if (isMission) {
        // The album's full-collection photo comes with the last missing photo.
        std::int32_t fullCollectionId = -1;
        bool complete = true;
        for (const auto& [id, albumPhoto] : GetPhotoDatasByAlbumID(photo->AlbumID)) {
            if (albumPhoto->CollectionMethod == CollectionMethod::FullCollection) {
                fullCollectionId = id;
            } else if (_photoBoost->GetQuantity(id) == 0) {
                complete = false;
            }
        }
        if (complete && fullCollectionId != -1 && _photoBoost->GetLevel(fullCollectionId) == 0) {
            _photoBoost->IncreaseQuantity(fullCollectionId, 1);
            UI::Event::UIEvents::ShowToast.Invoke(Local::GetLocalizedUIString("COLLECTION_REWARD_RECEIVED"));
        }
    }

    AnalyticsManager::Instance().PurchasePhotoLog(std::to_string(photo->ID), Util::EnumName(photo->CollectionMethod));
    GameManager::Instance().Save();
    return {true, Local::GetLocalizedUIString("PHOTO_PURCHASE_COMPLETE")};
}

}  // namespace Parvell::Manager

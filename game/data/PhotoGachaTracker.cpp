/*
 * Picks the photo once the grade of a draw is settled. GetRandomItem answers from the draw pool of
 * a built collection, and otherwise filters the loaded photos of the grade by the same rules. On
 * both paths a grade with no candidate gives null before a random number is asked for.
 */
#include "game/data/PhotoGachaTracker.h"

#include <vector>

#include "engine/core/Random.h"
#include "game/data/DataManager.h"
#include "game/data/PhotoBoost.h"

namespace Parvell::Core {

PhotoGachaTracker::PhotoGachaTracker(GachaInfo gachaInfo, std::int32_t level, std::int32_t quantity,
                                     std::int32_t totalQuantity, IGachaAction<InGame::Data::PhotoPtr>& gachaRule)
    : GachaTracker(std::move(gachaInfo), level, quantity, totalQuantity, gachaRule),
      _collection(dynamic_cast<const PhotoBoost*>(&gachaRule)) {}

const PhotoBoost* PhotoGachaTracker::Collection() const {
    // _collection is null when the rule is not a PhotoBoost, because the cast in the constructor
    // then fails. The data manager's collection is looked up on each call and not kept.
    return _collection ? _collection : Manager::DataManager::Instance().PhotoBoost();
}

InGame::Data::PhotoPtr PhotoGachaTracker::GetRandomItem(const GachaGradeInfo&, Grade grade) {
    const PhotoBoost* collection = Collection();
    if (collection && collection->IsBuilt()) {
        // The collection's draw pool: the same photos in the same order as the walk below.
        const std::int32_t count = collection->DrawableCount(grade);
        if (count <= 0) return nullptr;
        // Range must leave out its upper bound: with 3 drawable photos the valid indexes are 0 to
        // 2.
        return collection->GetDrawablePhoto(grade, engine::Random::Range(0, count));
    }
    const auto& data = Manager::DataManager::Instance();
    std::vector<InGame::Data::PhotoPtr> candidates;
    for (const auto& photo : data.GetPhotoDatasByGrade(grade)) {
        if (photo->CollectionMethod != Lumaro::Enum::CollectionMethod::Gacha) continue;
        // Rare and epic photos come once each: owned ones are left out.
        if ((grade == Grade::Rare || grade == Grade::Epic) && collection && collection->GetLevel(photo->ID) != 0)
            continue;
        candidates.push_back(photo);
    }
    if (candidates.empty()) return nullptr;
    const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(index)];
}

}  // namespace Parvell::Core

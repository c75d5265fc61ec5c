#pragma once
#include <cstdint>

#include "framework/gacha/GachaTracker.h"
#include "game/core/Photo.h"

namespace Parvell::Core {

// One photo gacha: the engine picks a grade by weight, this picks the photo of that grade.
class PhotoGachaTracker : public GachaTracker<InGame::Data::PhotoPtr> {
public:
    PhotoGachaTracker(GachaInfo gachaInfo, std::int32_t level, std::int32_t quantity, std::int32_t totalQuantity,
                      IGachaAction<InGame::Data::PhotoPtr>& gachaRule);

protected:
    // A uniformly random gacha photo of the grade, among those not owned for rare and epic;
    // none when there is no such photo.
    InGame::Data::PhotoPtr GetRandomItem(const GachaGradeInfo& gachaGradeInfo, Grade grade) override;

private:
    // The collection whose ownership decides; the data manager's when the rule is another one.
    const class PhotoBoost* Collection() const;

    const class PhotoBoost* _collection;
};

}  // namespace Parvell::Core

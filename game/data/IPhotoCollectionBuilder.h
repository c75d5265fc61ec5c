#pragma once
#include <memory>

#include "framework/gacha/GachaInfo.h"

namespace Parvell::Core {
class PhotoBoost;
class PhotoGachaTracker;
}  // namespace Parvell::Core

namespace Parvell::Manager {

// How DataManager makes the photo collection and the gacha trackers over it. The collection
// and its tracker type live with the collection rules; DataManager only decides when they are
// built: the empty collection with the DataManager, its contents and the trackers once the
// album and photo records are in.
class IPhotoCollectionBuilder {
public:
    virtual ~IPhotoCollectionBuilder() = default;
    // An empty collection. The collection handed to the other calls is this one.
    virtual std::shared_ptr<Core::PhotoBoost> CreateCollection() = 0;
    // Fills the collection from the loaded photos and the player's owned photos.
    virtual void InitCollection(Core::PhotoBoost* collection) = 0;
    // One gacha over the collection as its rule, at level 1 with no draws counted.
    virtual std::shared_ptr<Core::PhotoGachaTracker> CreateTracker(Core::GachaInfo info,
                                                                   Core::PhotoBoost* collection) = 0;
};

}  // namespace Parvell::Manager

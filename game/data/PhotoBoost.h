#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/boost/Boost.h"
#include "framework/gacha/IGachaAction.h"
#include "game/core/GameEnums.h"
#include "game/core/Photo.h"

namespace Parvell::Core {

class PhotoElement;

// The player's photo collection and the rule of all three gachas: one element per photo of
// the content (level 1 = owned, quantity = copies this run); an album's option-type total is
// its number of owned photos. Only ownership outlives the run (through the server record).
class PhotoBoost : public Boost<Lumaro::Enum::PhotoOptionType>,
                   public IGachaAction<InGame::Data::PhotoPtr> {
public:
    using PhotoPtr = InGame::Data::PhotoPtr;

    PhotoBoost() = default;
    ~PhotoBoost() override;

    // Builds one element per loaded photo, owning those in the server record's photo list.
    // Runs once; a second call changes nothing.
    void Init() override;
    // As Init, with the owned ids given (ids naming no photo are ignored, repeats count once).
    void Init(const std::vector<std::int32_t>& ownedPhotoIds);
    bool IsBuilt() const { return _isBuilt; }

    // Photos are never levelled up: always false, nothing changes.
    bool TryLevelUp(std::int32_t id, std::string& msg) override;
    bool CanLevelUp(std::int32_t id) override;
    bool LevelUp(std::int32_t id) override;

    // Ids of the owned photos in element order, as a new list.
    std::vector<std::int32_t> GetOwnedPhotoList() const;

    // 0 for a photo no gacha draws; 1 for a common or uncommon gacha photo; 1 for a rare or
    // epic gacha photo only while it is not owned.
    std::int32_t GetGoodsAllowedCount(const PhotoPtr& photo) override;
    // How many photos of the grade a gacha may still draw (always the current ownership).
    std::int32_t GetGradeAllowedCount(Grade grade) override;
    // The drawn photo's copies (the first makes it owned).
    void IncreaseQuantity(const PhotoPtr& photo, std::int32_t quantity) override;
    using Boost::IncreaseQuantity;

    // How many photos of the grade a gacha may draw now (GetGradeAllowedCount, read-only).
    std::int32_t DrawableCount(Grade grade) const;
    // The index-th (from 0) photo of the grade a gacha may draw now, in load order; none when
    // the index is not below DrawableCount(grade).
    PhotoPtr GetDrawablePhoto(Grade grade, std::int32_t index) const;

private:
    struct Entry {
        std::shared_ptr<const PhotoElement> element;
        PhotoPtr photo;
    };
    // The gacha photos of one grade in load order, and how many of them may be drawn now.
    struct DrawPool {
        std::vector<Entry> photos;
        std::int32_t drawable = 0;
        bool onceEach = false;  // rare and epic: only while not owned
    };

    void OnOwnershipChanged(const PhotoElement& element);
    const DrawPool* PoolOf(Grade grade) const;

    bool _isBuilt = false;
    // By grade number. Kept up to date from the elements' ownership reports, so a draw reads
    // the counts without walking the collection.
    std::array<DrawPool, 6> _pools;
    std::vector<std::shared_ptr<PhotoElement>> _listened;
};

}  // namespace Parvell::Core

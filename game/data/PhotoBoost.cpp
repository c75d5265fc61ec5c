/*
 * Builds one element per loaded photo and sorts the gacha photos into one draw pool per grade, so
 * that a draw can ask how many photos are left and take one by index. Init reads the album and
 * photo records through the DataManager, so they must be loaded before it runs; it makes the
 * elements first and the pools from them. Afterwards each change of ownership of a rare or epic
 * gacha photo comes back through OnOwnershipChanged, which keeps the pool's count in step with the
 * levels.
 */
#include "game/data/PhotoBoost.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "game/data/DataManager.h"
#include "game/data/PhotoElement.h"
#include "game/online/AuthManager.h"

namespace Parvell::Core {

using Lumaro::Enum::CollectionMethod;
using Lumaro::Enum::PhotoOptionType;

namespace {

bool IsRareOrEpic(Grade grade) { return grade == Grade::Rare || grade == Grade::Epic; }

// Mission, full-collection, default and purchase photos are never drawn; rare and epic ones
// only while not owned; common and uncommon ones again and again.
std::int32_t AllowedCount(const InGame::Data::Photo& photo, std::int32_t level) {
    // The method is tested before the grade, so a rare mission photo gives 0 even while it is not
    // owned. A rare gacha photo gives 1 at level 0 and 0 at level 1; a common one gives 1 at both.
    if (photo.CollectionMethod != CollectionMethod::Gacha) return 0;
    if (IsRareOrEpic(photo.Grade)) return level < 1 ? 1 : 0;
    return 1;
}

}  // namespace

PhotoBoost::~PhotoBoost() {
    // The elements may outlive the collection; they must not report into it then.
    for (const auto& element : _listened) element->SetOwnershipListener({});
}

void PhotoBoost::Init() {
    std::vector<std::int32_t> owned;
    // Read only when the sign-in manager exists: asking for it here must not start a sign-in.
    const auto auth = AuthManager::InstanceRef();
    const auto& me = auth ? auth->Me() : nullptr;
    // Each link may be absent, and then the list stays empty and the collection is still built.
    if (me && me->User && me->User->PhotoList) {
        owned = *me->User->PhotoList;
    } else {
        engine::Log::Warning("[PhotoBoost] no server record yet; the collection starts with no owned photo");
    }
    Init(owned);
}

void PhotoBoost::Init(const std::vector<std::int32_t>& ownedPhotoIds) {
    // A second run would append every gacha photo to its pool again and so double the counts.
    if (_isBuilt) {
        engine::Log::Warning("[PhotoBoost] the collection is built once; Init ignored");
        return;
    }
    _isBuilt = true;
    const std::unordered_set<std::int32_t> owned(ownedPhotoIds.begin(), ownedPhotoIds.end());
    const auto& data = Manager::DataManager::Instance();
    std::unordered_map<std::int32_t, std::shared_ptr<PhotoElement>> built;
    for (const auto& [albumId, photos] : data.GetAllPhotoDatas()) {
        const auto album = data.GetAlbumData(albumId);
        const PhotoOptionType option = album ? album->OptionType : PhotoOptionType::None;
        for (const auto& [photoId, photo] : photos) {
            // The element starts at level 0 with option value 0.0, so the level change below
            // reports a difference of 1.0 - 0.0 = 1.0.
            auto element = std::make_shared<PhotoElement>(photo->ID, 0, 0, photo->Grade,
                                                          PhotoElement::OptionValues{{option, 0.0}});
            AddElement(element);
            built.emplace(photo->ID, element);
            if (owned.count(photo->ID)) {
                element->SetQuantity(1);
                element->SetLevel(1);  // recalculates: the album's total rises by one
            }
        }
    }
    // The draw pools follow the photo load order, the order a gacha picks in.
    for (Grade grade : Util::EnumValuesAscending<Grade>()) {
        // The grade's number is used as the index unchecked here, so a new grade needs a larger
        // _pools array.
        DrawPool& pool = _pools[static_cast<std::size_t>(grade)];
        pool.onceEach = IsRareOrEpic(grade);
        for (const auto& photo : data.GetPhotoDatasByGrade(grade)) {
            const auto element = built.find(photo->ID);
            // Keeping other collection methods out means that every photo in a common or uncommon
            // pool may be drawn; GetDrawablePhoto relies on this when it uses the index directly.
            if (photo->CollectionMethod != CollectionMethod::Gacha || element == built.end()) continue;
            pool.photos.push_back({element->second, photo});
            if (!pool.onceEach) continue;
            // Listening starts after the owned photos have their level, so only later changes are
            // reported; the sum below covers the starting state. The delegate holds a plain
            // pointer to this collection, which is why the destructor removes it.
            element->second->SetOwnershipListener(PhotoElement::OwnershipListener::Bind<&PhotoBoost::OnOwnershipChanged>(this));
            _listened.push_back(element->second);
        }
        pool.drawable = 0;
        // Five rare gacha photos of which two are owned give 3; five common ones give 5 whatever
        // is owned.
        for (const Entry& entry : pool.photos) pool.drawable += AllowedCount(*entry.photo, entry.element->Level());
    }
}

void PhotoBoost::OnOwnershipChanged(const PhotoElement& element) {
    // Only rare and epic gacha photos report: they leave their pool once owned.
    DrawPool& pool = _pools[static_cast<std::size_t>(element.Grade())];
    // The element updates its owned flag before it reports, so IsOwned is the new state. It
    // reports only when the flag flips, not for further copies, so a step of one is exact.
    pool.drawable += element.IsOwned() ? -1 : 1;
}

const PhotoBoost::DrawPool* PhotoBoost::PoolOf(Grade grade) const {
    // A negative grade turns into a very large index, so the single comparison refuses it too.
    const auto index = static_cast<std::size_t>(grade);
    return index < _pools.size() ? &_pools[index] : nullptr;
}

PhotoBoost::PhotoPtr PhotoBoost::GetDrawablePhoto(Grade grade, std::int32_t index) const {
    const DrawPool* pool = PoolOf(grade);
    if (!pool || index < 0 || index >= pool->drawable) return nullptr;
    if (!pool->onceEach) return pool->photos[static_cast<std::size_t>(index)].photo;
    // Counts down over the photos not owned yet: with levels 1, 0, 1, 0 and index 1, the second
    // photo lowers the index to 0 and the fourth is returned.
    for (const Entry& entry : pool->photos) {
        if (entry.element->Level() != 0) continue;
        if (index-- == 0) return entry.photo;
    }
    return nullptr;
}

bool PhotoBoost::TryLevelUp(std::int32_t, std::string& msg) {
    // Clearing the text keeps a message from an earlier call from being taken for this one's.
    msg.clear();
    return false;
}

bool PhotoBoost::CanLevelUp(std::int32_t) { return false; }

bool PhotoBoost::LevelUp(std::int32_t) { return false; }

std::vector<std::int32_t> PhotoBoost::GetOwnedPhotoList() const {
    std::vector<std::int32_t> list;
    list.reserve(elements.Size());
    for (const auto& [id, element] : elements) {
        if (element->Level() > 0) list.push_back(id);
    }
    return list;
}

std::int32_t PhotoBoost::GetGoodsAllowedCount(const PhotoPtr& photo) {
    return photo ? AllowedCount(*photo, GetLevel(photo->ID)) : 0;
}

std::int32_t PhotoBoost::GetGradeAllowedCount(Grade grade) { return DrawableCount(grade); }

std::int32_t PhotoBoost::DrawableCount(Grade grade) const {
    const DrawPool* pool = PoolOf(grade);
    return pool ? pool->drawable : 0;
}

void PhotoBoost::IncreaseQuantity(const PhotoPtr& photo, std::int32_t quantity) {
    if (photo) IncreaseQuantity(photo->ID, quantity);
}

}  // namespace Parvell::Core

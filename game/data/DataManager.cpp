/*
 * Loads the global value, album, photo and goods records in four coroutines that run side by side,
 * and answers lookups from the tables they fill. Each coroutine passes its parsed records to an
 * add step and raises its own flag when done. The photo coroutine also waits for the album flag,
 * because it then drops photos without an album and sets up the collection and the gacha trackers.
 * CheckInitialized polls the four flags and sets IsInitialized last, so lookups made earlier may
 * find tables half filled.
 */
#include "game/data/DataManager.h"

#include "engine/base/Log.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/data/PhotoBoost.h"
#include "game/data/PhotoGachaTracker.h"
#include "game/data/RecordReader.h"

namespace Parvell::Manager {

using namespace InGame::Data;
using Core::CoroutineHandler;

namespace {

void ContentError(const std::string& text) { engine::Log::Error("[DataManager] " + text); }

}  // namespace

// Used here only for the check after loading; a key outside this list can still be read through
// GlobalValue, but its absence is not reported.
const std::vector<std::string>& DataManager::RequiredGlobalValueKeys() {
    static const std::vector<std::string> keys = {
        "COIN_GACHA_COST",           "RUBY_GACHA_COST",           "HEART_GACHA_COST",
        "DUPLICATE_GACHA_RUBY_REWARD", "DUPLICATE_GACHA_HEART_REWARD", "UNLOCK_MISSION_PHOTO_COST",
        "UNLOCK_FULL_COLLECTION_PHOTO_COST", "MISSION_FEVER_COUNT",
    };
    return keys;
}

const std::vector<std::int32_t>& DataManager::RequiredGoodsIds() {
    static const std::vector<std::int32_t> ids = {101, 102, 103};
    return ids;
}

DataManager::DataManager() : _photoBoost(std::make_unique<Core::PhotoBoost>()) {}

// Defaulted here and not in the header, where PhotoBoost and PhotoGachaTracker are only
// forward-declared: unique_ptr needs the complete types to delete them.
DataManager::~DataManager() = default;

// --- lookups ----------------------------------------------------------------------------------

DataManager::AlbumPtr DataManager::GetAlbumData(std::int32_t albumId) const {
    const auto* album = _albumDatas.Find(albumId);
    return album ? *album : nullptr;
}

std::vector<DataManager::AlbumPtr> DataManager::GetAllAlbumData() const {
    std::vector<AlbumPtr> list;
    list.reserve(_albumDatas.Size());
    for (const auto& [id, album] : _albumDatas) list.push_back(album);
    return list;
}

DataManager::GoodsPtr DataManager::GetGoodsData(std::int32_t goodsId) const {
    const auto* goods = _goodsDatas.Find(goodsId);
    return goods ? *goods : nullptr;
}

std::vector<DataManager::GoodsPtr> DataManager::GetAllGoodsData() const {
    std::vector<GoodsPtr> list;
    list.reserve(_goodsDatas.Size());
    for (const auto& [id, goods] : _goodsDatas) list.push_back(goods);
    return list;
}

// Walks the whole list, because the nested tables can be reached only through an album id; a
// caller that knows the album can use the two-argument form, which does two map lookups instead.
DataManager::PhotoPtr DataManager::GetPhotoData(std::int32_t photoId) const {
    for (const auto& photo : _photoList) {
        if (photo->ID == photoId) return photo;
    }
    return nullptr;
}

DataManager::PhotoPtr DataManager::GetPhotoData(std::int32_t albumId, std::int32_t photoId) const {
    const auto* album = _photoDatas.Find(albumId);
    if (!album) return nullptr;
    const auto* photo = album->Find(photoId);
    return photo ? *photo : nullptr;
}

const DataManager::PhotoTable& DataManager::GetPhotoDatasByAlbumID(std::int32_t albumID) const {
    return _photoDatas.At(albumID);
}

std::vector<DataManager::PhotoPtr> DataManager::GetPhotoDatasByGrade(Core::Grade grade) const {
    std::vector<PhotoPtr> list;
    for (const auto& photo : _photoList) {
        if (photo->Grade == grade) list.push_back(photo);
    }
    return list;
}

// --- gacha set-ups ----------------------------------------------------------------------------

Core::GachaInfo DataManager::CreateGachaInfo(Lumaro::Enum::GachaType type) {
    using Core::Grade;
    struct Setup {
        std::int32_t id;
        std::int32_t rates[6];
    };
    static const Setup setups[] = {
        {COIN_GACHA_ID, {100, 0, 0, 0, 0, 0}},
        {RUBY_GACHA_ID, {0, 100, 0, 0, 0, 0}},
        {HEART_GACHA_ID, {0, 0, 95, 5, 0, 0}},
    };
    // The enum value is the row index, so the rows must stay in the numeric order of GachaType,
    // and a new type needs its own row before it can be passed in.
    const Setup& setup = setups[static_cast<int>(type)];
    // Every grade is listed, zeros included: the weighted pick walks the map in this order.
    Util::OrderedMap<Grade, std::int32_t> rates;
    const Grade grades[] = {Grade::Common, Grade::Uncommon, Grade::Rare, Grade::Epic, Grade::Legendary, Grade::Unique};
    // Column i belongs to grades[i]: the heart row 0, 0, 95, 5, 0, 0 gives Rare a weight of 95 and
    // Epic a weight of 5, out of 100.
    for (int i = 0; i < 6; ++i) rates.Set(grades[i], setup.rates[i]);
    Core::GachaGradeInfo level(1, 2147483647, std::move(rates), 100, 0);
    Core::GachaInfo::LevelTable levels;
    levels.Set(1, std::move(level));
    return Core::GachaInfo(setup.id, std::move(levels));
}

// Each tracker receives the collection itself, not a copy of the pointer's owner. A second call
// replaces the trackers, and raw pointers taken earlier from the accessors then point to destroyed
// objects.
void DataManager::InitGachaTrackers() {
    using Lumaro::Enum::GachaType;
    // Level 1, no draws counted: nothing about a gacha's progress is kept between runs.
    _coinGachaTracker = std::make_unique<Core::PhotoGachaTracker>(CreateGachaInfo(GachaType::Coin), 1, 0, 0, *_photoBoost);
    _rubyGachaTracker = std::make_unique<Core::PhotoGachaTracker>(CreateGachaInfo(GachaType::Ruby), 1, 0, 0, *_photoBoost);
    _heartGachaTracker =
        std::make_unique<Core::PhotoGachaTracker>(CreateGachaInfo(GachaType::Heart), 1, 0, 0, *_photoBoost);
}

void DataManager::InitPhotoBoost() { _photoBoost->Init(); }

// --- loading ----------------------------------------------------------------------------------

void DataManager::Start() {
    Singleton<DataManager>::Start();
    Loading();
    CoroutineHandler::Run(PARVELL_ROUTINE(this, CheckInitialized), true, Self<engine::Component>());
}

// The total grows as each label is located, so the value can fall and can touch 1 early: 10 of 10
// loaded reads 1, and 40 newly located records turn it into 10 / 50 = 0.2. Wait on IsInitialized
// to know that loading has ended.
float DataManager::GetLoadProgress() const {
    if (_totalAssetCount == 0) return 0.0f;
    return static_cast<float>(_loadedAssetCount) / static_cast<float>(_totalAssetCount);
}

void DataManager::Loading() {
    // A second pass would count every asset again and report each album, photo and goods record as
    // a repeat. The guard covers this method only; the four public load methods below start their
    // routine on every call.
    if (_loadingStarted) return;
    _loadingStarted = true;
    _isGlobalValueLoaded = _isAlbumLoaded = _isPhotoLoaded = _isGoodsLoaded = false;
    LoadGlobalValueAsset();
    LoadAlbumAsset();
    LoadPhotoAsset();
    LoadGoodsAsset();
}

engine::RoutineHandle DataManager::LoadGlobalValueAsset() {
    return CoroutineHandler::Run(PARVELL_ROUTINE(this, LoadGlobalValueAssetCoroutine), true);
}

engine::RoutineHandle DataManager::LoadAlbumAsset() {
    return CoroutineHandler::Run(PARVELL_ROUTINE(this, LoadAlbumAssetCoroutine), true, Self<engine::Component>());
}

engine::RoutineHandle DataManager::LoadPhotoAsset() {
    return CoroutineHandler::Run(PARVELL_ROUTINE(this, LoadPhotoAssetCoroutine), true, Self<engine::Component>());
}

engine::RoutineHandle DataManager::LoadGoodsAsset() {
    return CoroutineHandler::Run(PARVELL_ROUTINE(this, LoadGoodsAssetCoroutine), true, Self<engine::Component>());
}

// Both parameters are taken by value, so the coroutine's own frame holds them across each
// suspension. A failed or malformed record is logged and passed over, and addAction may still turn
// down one that parsed, for instance for a repeated id.
template <class T>
engine::Routine DataManager::LoadAssetsCoroutine(std::string label, AddAction<T> addAction) {
    LoadAssetsResult<T> result;
    auto loader = engine::Assets::Loader();

    // 1. The label's locations.
    // Waits are built as named locals: g++ 12 mishandles temporaries with captures in co_yield.
    auto locate = loader->LocateAsync(label);
    const auto isLocated = [locate] { return locate->IsDone(); };
    const engine::WaitUntil locateDone{isLocated};
    if (!locate->IsDone()) co_yield locateDone;
    const std::vector<engine::AssetLocation> locations = locate->Locations();
    _totalAssetCount += static_cast<int>(locations.size());

    // 2. Every load starts at once, so the label costs about as long as its slowest asset.
    for (const auto& location : locations) result.Operations.push_back(loader->LoadAsync(location));

    // 3. Records are handed over in location order, whatever order the loads finish in.
    for (const auto& operation : result.Operations) {
        const auto isLoaded = [operation] { return operation->IsDone(); };
        const engine::WaitUntil loadDone{isLoaded};
        // A finished load costs no frame, so a label of many small records loads in a few frames.
        if (!operation->IsDone()) co_yield loadDone;
        const auto& location = operation->Location();
        if (!operation->Succeeded()) {
            ContentError(label + " record " + location.path + " failed to load: " + operation->Error());
        } else {
            std::string error;
            if (auto record = RecordReader::Read<T>(operation->Text(), error)) {
                addAction(std::move(*record), location);
            } else {
                ContentError(label + " record " + location.path + " is malformed: " + error);
            }
        }
        ++_loadedAssetCount;  // a skipped record still counts, so the progress reaches 1
    }

    result.IsComplete = true;
    co_yield engine::NextFrame{};
}

engine::Routine DataManager::LoadGlobalValueAssetCoroutine() {
    co_yield LoadAssetsCoroutine<InGame::Data::GlobalValue>(
        "GlobalValue", [this](InGame::Data::GlobalValue r, const engine::AssetLocation& l) { AddGlobalValue(std::move(r), l); });
    // Has to follow the load, since a key still on its way would count as missing, and precedes
    // the flag, so the error lines are out before IsInitialized is set.
    ReportMissingGlobalValues();
    _isGlobalValueLoaded = true;
}

engine::Routine DataManager::LoadAlbumAssetCoroutine() {
    co_yield LoadAssetsCoroutine<Album>("Album",
                                        [this](Album r, const engine::AssetLocation& l) { AddAlbum(std::move(r), l); });
    _isAlbumLoaded = true;
}

engine::Routine DataManager::LoadPhotoAssetCoroutine() {
    co_yield LoadAssetsCoroutine<Photo>("Photo",
                                        [this](Photo r, const engine::AssetLocation& l) { AddPhoto(std::move(r), l); });
    // The collection reads each album's option type, so it waits for the albums.
    while (!_isAlbumLoaded) co_yield engine::NextFrame{};
    // The order matters: photos without an album must be gone before the collection is set up, the
    // trackers take that collection, and the flag comes last so that whoever sees it set finds the
    // trackers in place.
    DropPhotosWithoutAlbum();
    InitPhotoBoost();
    InitGachaTrackers();
    _isPhotoLoaded = true;
}

engine::Routine DataManager::LoadGoodsAssetCoroutine() {
    co_yield LoadAssetsCoroutine<Goods>("Goods",
                                        [this](Goods r, const engine::AssetLocation& l) { AddGoods(std::move(r), l); });
    ReportMissingGoods();
    _isGoodsLoaded = true;
}

engine::Routine DataManager::CheckInitialized() {
    while (!(_isGlobalValueLoaded && _isAlbumLoaded && _isPhotoLoaded && _isGoodsLoaded)) co_yield engine::NextFrame{};
    IsInitialized = true;
}

// --- add steps --------------------------------------------------------------------------------

void DataManager::AddGlobalValue(InGame::Data::GlobalValue record, const engine::AssetLocation&) {
    // The first record loaded under a key wins.
    const std::string key = record.ID;
    // The key is copied out beforehand because the order in which arguments are evaluated is
    // unspecified: make_shared could move the record away before record.ID was read.
    _glovalValues.TryAdd(key, std::make_shared<const InGame::Data::GlobalValue>(std::move(record)));
}

void DataManager::AddAlbum(Album record, const engine::AssetLocation& location) {
    const std::int32_t id = record.ID;
    if (!_albumDatas.TryAdd(id, std::make_shared<const Album>(std::move(record)))) {
        ContentError("Album record " + location.path + " repeats album id " + std::to_string(id) + "; skipped");
    }
}

void DataManager::AddGoods(Goods record, const engine::AssetLocation& location) {
    const std::int32_t id = record.ID;
    if (!_goodsDatas.TryAdd(id, std::make_shared<const Goods>(std::move(record)))) {
        ContentError("Goods record " + location.path + " repeats goods id " + std::to_string(id) + "; skipped");
    }
}

void DataManager::AddPhoto(Photo record, const engine::AssetLocation& location) {
    // Photo ids are unique across albums: the collection and the server record key on them.
    if (const auto* source = _photoSources.Find(record.ID)) {
        ContentError("Photo record " + location.path + " repeats photo id " + std::to_string(record.ID) +
                     " of " + *source + "; skipped");
        return;
    }
    auto photo = std::make_shared<const Photo>(std::move(record));
    // An album's table is created with its first photo, so an album without photos has no entry at
    // all; the last loop of DropPhotosWithoutAlbum relies on that absence.
    if (!_photoDatas.Contains(photo->AlbumID)) _photoDatas.Set(photo->AlbumID, PhotoTable{});
    _photoDatas.At(photo->AlbumID).Set(photo->ID, photo);
    // The same shared object goes into the nested table and this flat list, so whatever removes a
    // photo from one must remove it from the other, as DropPhotosWithoutAlbum does.
    _photoList.push_back(photo);
    _photoSources.Set(photo->ID, location.path);
}

void DataManager::DropPhotosWithoutAlbum() {
    std::vector<std::int32_t> orphanAlbums;
    for (const auto& [albumId, photos] : _photoDatas) {
        if (_albumDatas.Contains(albumId)) continue;
        orphanAlbums.push_back(albumId);
        for (const auto& [photoId, photo] : photos) {
            const auto* source = _photoSources.Find(photoId);
            ContentError("Photo record " + (source ? *source : std::string("?")) + " (photo " + std::to_string(photoId) +
                         ") names album " + std::to_string(albumId) + ", which did not load; skipped");
        }
    }
    // Removal waits until the loop above has ended, because taking entries out of the map being
    // walked would upset the iteration.
    for (std::int32_t albumId : orphanAlbums) _photoDatas.Remove(albumId);
    if (!orphanAlbums.empty()) {
        // Works only after the removal above, since it keeps a photo when its album still has a
        // table: if album 7 did not load, table 7 is gone and each photo with AlbumID 7 leaves the
        // list.
        std::erase_if(_photoList, [this](const PhotoPtr& p) { return !_photoDatas.Contains(p->AlbumID); });
    }
    for (const auto& [albumId, album] : _albumDatas) {
        if (!_photoDatas.Contains(albumId))
            ContentError("Album " + std::to_string(albumId) + " has no photos");
    }
}

void DataManager::ReportMissingGlobalValues() const {
    for (const auto& key : RequiredGlobalValueKeys()) {
        if (!_glovalValues.Contains(key))
            ContentError("GlobalValue record " + key + " is missing from Data/GlobalValue; it reads as 0");
    }
}

void DataManager::ReportMissingGoods() const {
    // A missing kind gets no zero entry from CurrencyManager::Init: without record 103,
    // GetGoods(103) still returns 0, but SubGoods(103, 5) returns false until a server balance or
    // a credit creates the entry.
    for (std::int32_t id : RequiredGoodsIds()) {
        if (!_goodsDatas.Contains(id))
            ContentError("Goods record " + std::to_string(id) + " is missing from Data/Goods");
    }
}

}  // namespace Parvell::Manager

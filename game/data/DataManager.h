#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/routine/Routine.h"
#include "framework/data/Grade.h"
#include "framework/gacha/GachaInfo.h"
#include "framework/patterns/Singleton.h"
#include "framework/toolkit/Toolkit.h"
#include "framework/util/EnumTraits.h"
#include "framework/util/OrderedMap.h"
#include "framework/util/TypeName.h"
#include "game/core/Album.h"
#include "game/core/GameEnums.h"
#include "game/core/GlobalValue.h"
#include "game/core/Goods.h"
#include "game/core/Photo.h"
#include "game/data/LoadAssetsResult.h"

namespace Parvell::Core {
class PhotoBoost;
class PhotoGachaTracker;
}  // namespace Parvell::Core

namespace Parvell::Manager {

// Holds every data record for the whole run. When it first runs it loads the four labels
// ("GlobalValue", "Album", "Photo", "Goods") at once through the engine's labelled loader,
// builds the photo collection and the three gacha trackers once albums and photos are in, and
// sets IsInitialized when all four labels are done. Content errors (a duplicate id, a record
// that fails to load or parse, a photo naming no album, a missing tuning key or goods record)
// are logged as one error line each, naming the file and the record; the bad record is
// skipped and loading still finishes.
class DataManager : public Core::Singleton<DataManager> {
public:
    using AlbumPtr = InGame::Data::AlbumPtr;
    using PhotoPtr = InGame::Data::PhotoPtr;
    using GoodsPtr = InGame::Data::GoodsPtr;
    using PhotoTable = Util::OrderedMap<std::int32_t, PhotoPtr>;
    using AlbumPhotoTable = Util::OrderedMap<std::int32_t, PhotoTable>;

    static constexpr std::int32_t COIN_GACHA_ID = 10001;
    static constexpr std::int32_t RUBY_GACHA_ID = 20001;
    static constexpr std::int32_t HEART_GACHA_ID = 30001;

    // The eight tuning keys the game reads, and the goods it keeps.
    static const std::vector<std::string>& RequiredGlobalValueKeys();
    static const std::vector<std::int32_t>& RequiredGoodsIds();

    DataManager();
    ~DataManager() override;

    // --- record lookups (meant for use once IsInitialized is true) ---
    AlbumPtr GetAlbumData(std::int32_t albumId) const;
    std::vector<AlbumPtr> GetAllAlbumData() const;
    GoodsPtr GetGoodsData(std::int32_t goodsId) const;
    std::vector<GoodsPtr> GetAllGoodsData() const;
    // The first photo in load order with this id; none on a miss.
    PhotoPtr GetPhotoData(std::int32_t photoId) const;
    // None when the album has no photos or the photo is not in it.
    PhotoPtr GetPhotoData(std::int32_t albumId, std::int32_t photoId) const;
    // The album's own table (not a copy). Throws std::out_of_range for an album without photos.
    const PhotoTable& GetPhotoDatasByAlbumID(std::int32_t albumID) const;
    std::vector<PhotoPtr> GetPhotoDatasByGrade(Core::Grade grade) const;
    const AlbumPhotoTable& GetAllPhotoDatas() const { return _photoDatas; }

    // The tuning value `id` parsed as T on every call: 0 / false / empty for a missing key.
    // T may be int, long, float, bool, std::string, an enumeration with traits, or a
    // std::vector of those (the text split at "^"). Parse failures throw (see GlobalValueError).
    template <class T>
    T GlobalValue(const std::string& id) const;

    // --- the photo collection (empty until the photo load has ended) and the gachas (none until then) ---
    Core::PhotoBoost* PhotoBoost() const { return _photoBoost.get(); }
    Core::PhotoGachaTracker* CoinGachaTracker() const { return _coinGachaTracker.get(); }
    Core::PhotoGachaTracker* RubyGachaTracker() const { return _rubyGachaTracker.get(); }
    Core::PhotoGachaTracker* HeartGachaTracker() const { return _heartGachaTracker.get(); }
    // The set-up of a gacha: its id and one level with its six grade weights.
    static Core::GachaInfo CreateGachaInfo(Lumaro::Enum::GachaType type);

    // Unlocks a locked mission or full-collection photo for rubies: (true, the localised
    // "PHOTO_PURCHASE_COMPLETE") or (false, the localised reason), nothing spent on a refusal.
    std::pair<bool, std::string> PurchasePhoto(std::int32_t photoId);

    // --- loading ---
    // Loaded records over the records whose locations are known so far; 0 before any is known.
    float GetLoadProgress() const;
    // Starts the four label routines (once per run).
    void Loading();
    engine::RoutineHandle LoadGlobalValueAsset();
    engine::RoutineHandle LoadAlbumAsset();
    engine::RoutineHandle LoadPhotoAsset();
    engine::RoutineHandle LoadGoodsAsset();
    void InitPhotoBoost();
    void InitGachaTrackers();

    bool IsAlbumLoaded() const { return _isAlbumLoaded; }
    bool IsPhotoLoaded() const { return _isPhotoLoaded; }
    bool IsGoodsLoaded() const { return _isGoodsLoaded; }
    bool IsGlobalValueLoaded() const { return _isGlobalValueLoaded; }

protected:
    void Start() override;

private:
    template <class T>
    using AddAction = std::function<void(T record, const engine::AssetLocation& location)>;

    template <class T>
    engine::Routine LoadAssetsCoroutine(std::string label, AddAction<T> addAction);
    engine::Routine LoadGlobalValueAssetCoroutine();
    engine::Routine LoadAlbumAssetCoroutine();
    engine::Routine LoadPhotoAssetCoroutine();
    engine::Routine LoadGoodsAssetCoroutine();
    engine::Routine CheckInitialized();

    void AddGlobalValue(InGame::Data::GlobalValue record, const engine::AssetLocation& location);
    void AddAlbum(InGame::Data::Album record, const engine::AssetLocation& location);
    void AddPhoto(InGame::Data::Photo record, const engine::AssetLocation& location);
    void AddGoods(InGame::Data::Goods record, const engine::AssetLocation& location);
    // Drops photos whose album did not load; run once the albums are in.
    void DropPhotosWithoutAlbum();
    void ReportMissingGlobalValues() const;
    void ReportMissingGoods() const;

    template <class T>
    static T ConvertGlobalValue(const std::string& text);

    Util::OrderedMap<std::int32_t, AlbumPtr> _albumDatas;
    bool _isAlbumLoaded = false;
    Util::OrderedMap<std::string, InGame::Data::GlobalValuePtr> _glovalValues;
    bool _isGlobalValueLoaded = false;
    int _totalAssetCount = 0;
    int _loadedAssetCount = 0;
    Util::OrderedMap<std::int32_t, GoodsPtr> _goodsDatas;
    bool _isGoodsLoaded = false;
    AlbumPhotoTable _photoDatas;
    std::vector<PhotoPtr> _photoList;
    // The trackers hold the collection as their rule, so they are declared after it (and go first).
    std::unique_ptr<Core::PhotoBoost> _photoBoost;
    std::unique_ptr<Core::PhotoGachaTracker> _coinGachaTracker;
    std::unique_ptr<Core::PhotoGachaTracker> _rubyGachaTracker;
    std::unique_ptr<Core::PhotoGachaTracker> _heartGachaTracker;
    bool _isPhotoLoaded = false;

    bool _loadingStarted = false;
    // Which file each photo came from, for content error lines.
    Util::OrderedMap<std::int32_t, std::string> _photoSources;
};

// --- GlobalValue<T> -------------------------------------------------------------------------

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};
}  // namespace detail

template <class T>
T DataManager::ConvertGlobalValue(const std::string& text) {
    if constexpr (std::is_enum_v<T>) {
        static_assert(Util::TracedEnum<T>, "enumerations read as tuning values need EnumTraits");
        // Only a member's name or number; enumeration errors pass through unwrapped.
        if (auto value = Util::ParseEnumMember<T>(text)) return *value;
        throw std::invalid_argument("Requested value '" + text + "' was not found.");
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                         std::is_same_v<T, float> || std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
        return Util::Toolkit::ConvertValue<T>(text);
    } else {
        throw std::runtime_error("Failed to parse value '" + text + ": Unsupported field type: " + Util::TypeName<T>());
    }
}

template <class T>
T DataManager::GlobalValue(const std::string& id) const {
    const auto* record = _glovalValues.Find(id);
    if (!record) return T{};
    const std::string& value = (*record)->Value;
    if constexpr (detail::IsVector<T>::value) {
        using E = typename detail::IsVector<T>::Element;
        T list;
        std::size_t start = 0;
        while (true) {
            const std::size_t cut = value.find('^', start);
            list.push_back(ConvertGlobalValue<E>(value.substr(start, cut - start)));
            if (cut == std::string::npos) break;
            start = cut + 1;
        }
        return list;
    } else {
        return ConvertGlobalValue<T>(value);
    }
}

}  // namespace Parvell::Manager

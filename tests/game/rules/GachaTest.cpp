// Gacha draws: refusals and costs, the result list, duplicates' compensation, the heart
// gacha's no-repeat rule and full-collection grants.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/RulesFixture.h"

namespace {

using namespace rules_test;

class GachaTest : public RulesFixture {
protected:
    std::int32_t Draws(GachaType type) {
        auto* tracker = type == GachaType::Coin   ? Data().CoinGachaTracker()
                        : type == GachaType::Ruby ? Data().RubyGachaTracker()
                                                  : Data().HeartGachaTracker();
        return tracker->TotalQuantity();
    }
    std::set<int> OwnedNow() {
        std::set<int> owned;
        for (int id : Collection().GetOwnedPhotoList()) owned.insert(id);
        return owned;
    }
};

TEST(GachaResultList, FurtherCopiesFollowPhotoByPhotoInDrawOrder) {
    auto photo = [](int id) {
        auto p = std::make_shared<Parvell::InGame::Data::Photo>();
        p->ID = id;
        return std::shared_ptr<const Parvell::InGame::Data::Photo>(p);
    };
    const auto a = photo(1), b = photo(2), c = photo(3);
    // Draws A, B, A, C, B, A.
    Parvell::Util::OrderedMap<GameManager::PhotoPtr, std::int32_t> drawn;
    drawn.Set(a, 3);
    drawn.Set(b, 2);
    drawn.Set(c, 1);
    EXPECT_EQ(GameManager::ExpandDrawResult(drawn), (GameManager::PhotoList{a, b, c, a, a, b}));
    // The draw is left as it was; the list holds one share of a photo for each of its places.
    const auto expanded = GameManager::ExpandDrawResult(drawn);
    EXPECT_EQ(expanded, (GameManager::PhotoList{a, b, c, a, a, b}));
    EXPECT_EQ(drawn.Size(), 3u);
    EXPECT_EQ(a.use_count(), 6);  // `a`, the draw's entry and index, its three places in the list
    EXPECT_EQ(c.use_count(), 4);
    // A held before (quantity 1 + 3), B and C new: 3 + 1 + 0 duplicates.
    EXPECT_EQ(GameManager::CountDuplicates(3, 4) + GameManager::CountDuplicates(2, 2) + GameManager::CountDuplicates(1, 1),
              4);
}

struct CostCase {
    const char* name;
    GachaType type;
    int count;
    bool isFree;
    std::int64_t balance;
    bool drawn;
    std::int64_t left;
};
void PrintTo(const CostCase& c, std::ostream* out) { *out << c.name; }

class GachaCostTest : public GachaTest, public ::testing::WithParamInterface<CostCase> {};

TEST_P(GachaCostTest, CostIsCheckedInSixtyFourBitsAndRefusalsTakeNothing) {
    const CostCase& c = GetParam();
    StartGame();
    ListenUI();
    const int goods = std::vector<int>{101, 102, 103}.at(static_cast<int>(c.type));
    Game().SetCurrentGachaType(c.type);
    Currency().SetGoods(goods, c.balance);
    const auto drawsBefore = Draws(c.type);
    Game().Gacha(c.count, c.isFree);
    Frames(3);
    EXPECT_EQ(Currency().GetGoods(goods), c.left);
    if (c.drawn) {
        EXPECT_TRUE(toasts.empty() || toasts[0] != Text("NOT_ENOUGH_CURRENCY"));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].size(), static_cast<std::size_t>(c.count));
        EXPECT_EQ(Draws(c.type), drawsBefore + c.count);
        EXPECT_EQ(saves.size(), 1u);
    } else {
        EXPECT_EQ(toasts, (std::vector<std::string>{Text("NOT_ENOUGH_CURRENCY")}));
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(Draws(c.type), drawsBefore);
        EXPECT_TRUE(saves.empty());
    }
}

constexpr std::int64_t kAbove32Bits = (std::int64_t{1} << 32) + 5;  // reads as 5 when cut to 32 bits
INSTANTIATE_TEST_SUITE_P(
    Costs, GachaCostTest,
    ::testing::Values(CostCase{"Coin10WithExactlyTheCost", GachaType::Coin, 10, false, 1000, true, 0},
                      CostCase{"Coin10OneCoinShort", GachaType::Coin, 10, false, 999, false, 999},
                      CostCase{"Coin3Above2To32", GachaType::Coin, 3, false, kAbove32Bits, true, kAbove32Bits - 300},
                      CostCase{"CoinBalanceAbove2To31", GachaType::Coin, 3, false, 2147483648LL, true, 2147483648LL - 300},
                      CostCase{"Ruby1Exact", GachaType::Ruby, 1, false, 50, true, 0},
                      CostCase{"Heart1Short", GachaType::Heart, 1, false, 4, false, 4},
                      CostCase{"Ruby10TooFewUncommonPhotos", GachaType::Ruby, 10, false, 100000, false, 100000},
                      CostCase{"Heart10TooFewUnownedPhotos", GachaType::Heart, 10, false, 100000, false, 100000},
                      CostCase{"FreeCoin3WithNothing", GachaType::Coin, 3, true, 0, true, 0},
                      CostCase{"FreeRuby10TooFewPhotos", GachaType::Ruby, 10, true, 0, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GachaTest, CanGachaReportsTheGoodsAndAmount) {
    StartGame();
    std::int32_t costIndex = 0, requiredCost = 0;
    Game().SetCurrentGachaType(GachaType::Ruby);
    Currency().SetGoods(102, 50);
    EXPECT_TRUE(Game().CanGacha(1, false, costIndex, requiredCost));
    EXPECT_EQ(costIndex, 102);
    EXPECT_EQ(requiredCost, 50);
    EXPECT_TRUE(Game().CanGacha(1, true, costIndex, requiredCost));
    EXPECT_EQ(costIndex, -1);
    EXPECT_EQ(requiredCost, 1);
    Game().SetCurrentGachaType(static_cast<GachaType>(7));
    EXPECT_THROW(Game().CanGacha(1, true, costIndex, requiredCost), std::logic_error);
}

struct DuplicateCase {
    const char* name;
    GachaType type;
    int count;
    int paidIn;
    int compensationGoods;  // 0 = none
    std::int64_t perDuplicate;
};
void PrintTo(const DuplicateCase& c, std::ostream* out) { *out << c.name; }

class GachaDuplicateTest : public GachaTest, public ::testing::WithParamInterface<DuplicateCase> {};

// Every copy the player held as it arrived pays: rubies on the coin gacha, hearts on the ruby
// gacha, nothing on the heart gacha. Checked against the result list of several seeded draws in
// a row, each finding the photos the draws before it gave.
TEST_P(GachaDuplicateTest, DuplicatesPayPerGachaAsTheResultModalMarksThem) {
    const DuplicateCase& c = GetParam();
    StartGame();
    ListenUI();
    std::int64_t paidCopies = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        results.clear();
        Game().SetCurrentGachaType(c.type);
        Currency().SetGoods(101, 100000);
        Currency().SetGoods(102, 100000);
        Currency().SetGoods(103, 100000);
        const std::set<int> ownedBefore = OwnedNow();
        std::int32_t costIndex, cost;
        ASSERT_TRUE(Game().CanGacha(c.count, false, costIndex, cost));
        Game().Gacha(c.count, false);
        ASSERT_EQ(results.size(), 1u);
        const auto& list = results[0];

        // The list is each photo once, then its further copies.
        Parvell::Util::OrderedMap<GameManager::PhotoPtr, std::int32_t> counted;
        for (const auto& photo : list) {
            if (auto* n = counted.Find(photo)) ++*n;
            else counted.Set(photo, 1);
        }
        EXPECT_EQ(GameManager::ExpandDrawResult(counted), list);

        std::int64_t duplicates = 0;
        for (const auto& [photo, copies] : counted) duplicates += ownedBefore.count(photo->ID) ? copies : copies - 1;
        for (int goods : {101, 102, 103}) {
            std::int64_t expected = 100000;
            if (goods == c.paidIn) expected -= cost;
            if (goods == c.compensationGoods) expected += duplicates * c.perDuplicate;
            EXPECT_EQ(Currency().GetGoods(goods), expected) << "goods " << goods;
        }
        if (c.type == GachaType::Heart) {
            EXPECT_EQ(duplicates, 0);
        }
        paidCopies += duplicates;
    }
    // The seeded draws do give duplicates wherever they pay.
    if (c.compensationGoods != 0) {
        EXPECT_GT(paidCopies, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Gachas, GachaDuplicateTest,
                         ::testing::Values(DuplicateCase{"Coin10", GachaType::Coin, 10, 101, 102, 2},
                                           DuplicateCase{"Coin3", GachaType::Coin, 3, 101, 102, 2},
                                           DuplicateCase{"Ruby1", GachaType::Ruby, 1, 102, 103, 1},
                                           DuplicateCase{"Heart1", GachaType::Heart, 1, 103, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the random source seeded, each gacha gives the same photos in the same order, whatever
// keeps the pools; the photos load with their albums interleaved, so the pick order is the load
// order and not the album order.
TEST_F(GachaTest, SeededDrawsGiveTheSamePhotos) {
    std::stable_sort(photos.begin(), photos.end(), [](const PhotoSpec& a, const PhotoSpec& b) { return a.id % 10 < b.id % 10; });
    StartGame();
    ListenUI();
    Currency().SetGoods(101, 100000);
    Currency().SetGoods(102, 100000);
    Currency().SetGoods(103, 100000);
    const struct {
        GachaType type;
        int count;
    } draws[] = {{GachaType::Coin, 10}, {GachaType::Coin, 10}, {GachaType::Ruby, 2},
                 {GachaType::Heart, 1}, {GachaType::Heart, 1}, {GachaType::Heart, 1}};
    std::vector<int> ids;
    for (const auto& draw : draws) {
        results.clear();
        Game().SetCurrentGachaType(draw.type);
        Game().Gacha(draw.count, false);
        ASSERT_EQ(results.size(), 1u);
        for (const auto& photo : results[0]) ids.push_back(photo->ID);
        ids.push_back(0);  // ends a draw
    }
    const std::vector<int> expected = {27, 2,  29, 28, 12, 23, 2,  2,  29, 28, 0,  27, 23, 2, 25, 29,
                                       26, 28, 24, 27, 23, 0,  13, 4,  0,  6,  0,  14, 0, 22, 0};
    EXPECT_EQ(ids, expected);
}

TEST_F(GachaTest, HeartGachaDrawsOnlyUnownedPhotosUntilNoneIsLeft) {
    record.photoList = {1, 11, 21, 5};  // rare 5 is owned already
    StartGame();
    ListenUI();
    Game().SetCurrentGachaType(GachaType::Heart);
    Currency().SetGoods(103, 1000);
    std::set<int> drawn;
    for (int i = 0; i < 3; ++i) {
        results.clear();
        const std::set<int> before = OwnedNow();
        Game().Gacha(1, false);
        ASSERT_EQ(results.size(), 1u) << "draw " << i;
        const int id = results[0].at(0)->ID;
        EXPECT_FALSE(before.count(id)) << id;
        EXPECT_TRUE(Owned(id));
        drawn.insert(id);
    }
    EXPECT_EQ(drawn, (std::set<int>{6, 14, 22}));
    EXPECT_EQ(Collection().GetGradeAllowedCount(Grade::Rare) + Collection().GetGradeAllowedCount(Grade::Epic), 0);
    toasts.clear();
    Game().Gacha(1, true);
    EXPECT_EQ(toasts, (std::vector<std::string>{Text("NOT_ENOUGH_CURRENCY")}));
    EXPECT_EQ(Currency().GetGoods(102), 0);  // never any compensation
}

struct FullCollectionCase {
    const char* name;
    std::vector<int> owned;
    int album;
    bool complete;
    int fullCollectionId;
};
void PrintTo(const FullCollectionCase& c, std::ostream* out) { *out << c.name; }

class GachaFullCollectionTest : public GachaTest, public ::testing::WithParamInterface<FullCollectionCase> {};

TEST_P(GachaFullCollectionTest, CheckFullCollectionIgnoresTheFullCollectionPhotoItself) {
    const FullCollectionCase& c = GetParam();
    record.photoList = c.owned;
    StartGame();
    EXPECT_EQ(Game().CheckFullCollection(c.album), std::make_pair(c.complete, c.fullCollectionId));
}

INSTANTIATE_TEST_SUITE_P(
    Albums, GachaFullCollectionTest,
    ::testing::Values(FullCollectionCase{"EveryPhotoButTheFullCollectionOne", {1, 2, 3, 4, 5, 6, 7}, 1001, true, 8},
                      FullCollectionCase{"TheMissionPhotoMissing", {1, 2, 3, 4, 5, 6}, 1001, false, 8},
                      FullCollectionCase{"ACommonPhotoMissing", {1, 2, 4, 5, 6, 7}, 1001, false, 8},
                      FullCollectionCase{"NoFullCollectionPhoto", {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}, 1003, true, -1},
                      FullCollectionCase{"AnAlbumWithoutPhotos", {}, 9999, true, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// Albums 1001 and 1002 each miss one common photo (3 and 12). Free coin draws complete them;
// each grant comes with its toast in the order the albums first appear in the result, and an
// album whose full-collection photo is owned grants nothing again.
TEST_F(GachaTest, CompletedAlbumsGrantTheirFullCollectionPhotoOnce) {
    record.photoList = {1, 2, 4, 5, 6, 7, 11, 13, 14, 15, 21};
    StartGame();
    ListenUI();
    int grants = 0;
    for (int draw = 0; draw < 30 && !(Owned(8) && Owned(16)); ++draw) {
        toasts.clear();
        results.clear();
        const bool had8 = Owned(8), had16 = Owned(16);
        Game().Gacha(10, true);
        ASSERT_EQ(results.size(), 1u);
        std::vector<int> expectedOrder;  // albums completed by this draw, in result order
        std::set<int> seen;
        for (const auto& photo : results[0]) {
            if (!seen.insert(photo->AlbumID).second) continue;
            if (photo->AlbumID == 1001 && !had8 && Owned(8)) expectedOrder.push_back(1001);
            if (photo->AlbumID == 1002 && !had16 && Owned(16)) expectedOrder.push_back(1002);
        }
        EXPECT_EQ(toasts.size(), expectedOrder.size());
        for (const auto& t : toasts) EXPECT_EQ(t, Text("COLLECTION_REWARD_RECEIVED"));
        EXPECT_EQ(Owned(8), Collection().GetQuantity(3) > 0);
        EXPECT_EQ(Owned(16), Collection().GetQuantity(12) > 0);
        grants += static_cast<int>(toasts.size());
    }
    EXPECT_TRUE(Owned(8) && Owned(16));
    EXPECT_EQ(grants, 2);
    // Complete albums with their photos owned: no further grant.
    toasts.clear();
    Game().Gacha(10, true);
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(Collection().GetQuantity(8), 1);
    EXPECT_EQ(Collection().GetQuantity(16), 1);
}

}  // namespace

// The photo collection: building from the server record, ownership and album totals, the
// gacha rule's allowed counts, and the tracker's photo pick.
#include <gtest/gtest.h>

#include "support/RulesFixture.h"
#include "support/LogCheck.h"

namespace {

using namespace rules_test;
using Parvell::Core::PhotoBoost;
using Parvell::Core::PhotoGachaTracker;
using Parvell::Lumaro::Enum::PhotoOptionType;

// Exposes the photo pick of a tracker.
class OpenTracker : public PhotoGachaTracker {
public:
    using PhotoGachaTracker::PhotoGachaTracker;
    using PhotoGachaTracker::GetRandomItem;
};

class PhotoBoostTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        StartGame();
    }
    DataManager::PhotoPtr P(int id) { return Data().GetPhotoData(id); }
};

TEST_F(PhotoBoostTest, BuildsFromTheOwnedListInCollectionOrder) {
    PhotoBoost boost;
    boost.Init({24, 3, 2, 999, 3, 11});  // unknown 999 ignored, 3 listed twice
    EXPECT_EQ(boost.GetOwnedPhotoList(), (std::vector<int>{2, 3, 11, 24}));
    EXPECT_EQ(boost.GetQuantity(3), 1);
    EXPECT_EQ(boost.GetLevel(3), 1);
    EXPECT_EQ(boost.GetLevel(4), 0);
    EXPECT_EQ(boost.GetOptionTotalValue(PhotoOptionType::Character1), 2.0);
    EXPECT_EQ(boost.GetOptionTotalValue(PhotoOptionType::Character2), 1.0);
    EXPECT_EQ(boost.GetOptionTotalValue(PhotoOptionType::Character3), 1.0);
    EXPECT_EQ(boost.GetElements().Size(), photos.size());
    testsupport::ExpectLog expectOnce(engine::LogLevel::Warning, "[PhotoBoost] the collection is built once; Init ignored", 1);
    boost.Init({4});  // built once
    EXPECT_EQ(boost.GetLevel(4), 0);
    std::string msg = "x";
    EXPECT_FALSE(boost.TryLevelUp(3, msg));
    EXPECT_TRUE(msg.empty());
    EXPECT_FALSE(boost.CanLevelUp(3));
    EXPECT_FALSE(boost.LevelUp(4));
    EXPECT_EQ(boost.GetLevel(4), 0);
}

TEST_F(PhotoBoostTest, CopiesRaiseQuantityAndTheFirstMakesThePhotoOwned) {
    PhotoBoost boost;
    boost.Init({2});
    struct Case {
        int id, amount, level, quantity;
        double total;
    };
    const Case cases[] = {
        {2, 1, 1, 2, 1.0},   // an owned common: one more copy, total unchanged
        {3, 0, 0, 0, 1.0},   // nothing
        {3, -2, 0, 0, 1.0},  // nothing
        {3, 1, 1, 1, 2.0},   // new: owned, the album's total rises
        {3, 2, 1, 3, 2.0},
    };
    for (const auto& c : cases) {
        boost.IncreaseQuantity(c.id, c.amount);
        EXPECT_EQ(boost.GetLevel(c.id), c.level) << c.id << " +" << c.amount;
        EXPECT_EQ(boost.GetQuantity(c.id), c.quantity);
        EXPECT_EQ(boost.GetOptionTotalValue(PhotoOptionType::Character1), c.total);
    }
}

TEST_F(PhotoBoostTest, AllowedCountsFollowMethodGradeAndOwnership) {
    PhotoBoost boost;
    boost.Init({2, 6, 7});
    struct Case {
        int id, allowed;
    };
    const Case cases[] = {
        {2, 1},   // owned common gacha photo: again and again
        {3, 1},   // unowned common
        {4, 1},   // uncommon
        {5, 1},   // unowned rare
        {6, 0},   // owned epic
        {7, 0},   // mission photo, never drawn
        {8, 0},   // full collection
        {1, 0},   // default
    };
    for (const auto& c : cases) EXPECT_EQ(boost.GetGoodsAllowedCount(P(c.id)), c.allowed) << c.id;
    EXPECT_EQ(boost.GetGradeAllowedCount(Grade::Common), 11);
    EXPECT_EQ(boost.GetGradeAllowedCount(Grade::Uncommon), 2);
    EXPECT_EQ(boost.GetGradeAllowedCount(Grade::Rare), 3);
    EXPECT_EQ(boost.GetGradeAllowedCount(Grade::Epic), 0);
    // Each rare gacha photo that becomes owned, however, lowers the rare count.
    boost.IncreaseQuantity(P(5), 1);
    EXPECT_EQ(boost.GetGradeAllowedCount(Grade::Rare), 2);
    boost.IncreaseQuantity(14, 1);
    EXPECT_EQ(boost.GetGradeAllowedCount(Grade::Rare), 1);
    // A photo set back to not owned may be drawn again; one already owned changes nothing.
    boost.LoadCollection({{5, 0, 0}, {14, 1, 3}, {6, 0, 0}});
    EXPECT_EQ(boost.GetGradeAllowedCount(Grade::Rare), 2);
    EXPECT_EQ(boost.GetGradeAllowedCount(Grade::Epic), 1);
}

TEST_F(PhotoBoostTest, TheTrackerPicksOnlyUnownedRareAndEpicPhotos) {
    PhotoBoost boost;
    boost.Init({5, 14});
    OpenTracker tracker(DataManager::CreateGachaInfo(GachaType::Heart), 1, 0, 0, boost);
    const auto& level = DataManager::CreateGachaInfo(GachaType::Heart).GachaGradeInfo.At(1);
    for (int i = 0; i < 20; ++i) {
        auto rare = tracker.GetRandomItem(level, Grade::Rare);
        ASSERT_NE(rare, nullptr);
        EXPECT_EQ(rare->ID, 22);
        const auto common = tracker.GetRandomItem(level, Grade::Common);
        ASSERT_NE(common, nullptr);
        EXPECT_EQ(common->CollectionMethod, CollectionMethod::Gacha);
    }
    boost.IncreaseQuantity(22, 1);
    EXPECT_EQ(tracker.GetRandomItem(level, Grade::Rare), nullptr);
    EXPECT_EQ(tracker.GetRandomItem(level, Grade::Legendary), nullptr);
}

TEST_F(PhotoBoostTest, TheDataManagersCollectionComesFromTheServerRecord) {
    EXPECT_EQ(Collection().GetOwnedPhotoList(), (std::vector<int>{1, 11, 21}));
    EXPECT_EQ(Collection().GetOptionTotalValue(PhotoOptionType::Character2), 1.0);
}

}  // namespace

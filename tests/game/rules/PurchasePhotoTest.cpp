// Unlocking mission and full-collection photos for rubies.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/RulesFixture.h"

namespace {

using namespace rules_test;

// Buys photos through PurchasePhoto and checks both its answer, a success flag with a localized
// text, and its effects on rubies, ownership, notices, analytics events and saves. Refusals must
// change nothing. A purchase may also bring a second photo when it completes an album, which the
// parameterized test covers with different starting collections.
class PurchasePhotoTest : public RulesFixture {};

TEST_F(PurchasePhotoTest, RefusalsComeInOrderAndTakeNothing) {
    struct Case {
        const char* name;
        int photoId;
        std::int64_t rubies;
        const char* key;
    };
    // The rows pin the order of the checks: existence, availability, ownership, then rubies. Photo
    // 1 is owned yet answers PURCHASE_NOT_AVAILABLE, so availability comes before ownership. The
    // last two rows put the costs at 300 and 500 rubies, one more than each balance.
    const Case cases[] = {
        {"no such photo", 999, 10000, "PHOTO_NOT_FOUND"},
        {"gacha photo", 2, 10000, "PURCHASE_NOT_AVAILABLE"},
        {"default photo", 1, 10000, "PURCHASE_NOT_AVAILABLE"},
        {"owned mission photo", 15, 10000, "PHOTO_ALREADY_OWNED"},
        {"owned mission photo, no rubies: ownership is checked first", 15, 0, "PHOTO_ALREADY_OWNED"},
        {"mission one ruby short", 7, 299, "NOT_ENOUGH_DIA"},
        {"full collection one ruby short", 8, 499, "NOT_ENOUGH_DIA"},
    };
    record.photoList = {1, 11, 15, 21};
    StartGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Currency().SetGoods(102, c.rubies);
        const auto owned = Collection().GetOwnedPhotoList();
        EXPECT_EQ(Data().PurchasePhoto(c.photoId), std::make_pair(false, Text(c.key)));
        Frames(2);
        EXPECT_EQ(Currency().GetGoods(102), c.rubies);
        EXPECT_EQ(Collection().GetOwnedPhotoList(), owned);
        // The list is not cleared between cases, so a save sent by an earlier refusal would show
        // up here too.
        EXPECT_TRUE(saves.empty());
    }
}

TEST_F(PurchasePhotoTest, ExactCostUnlocksLogsAndSaves) {
    StartGame();
    ListenGoods();
    Currency().SetGoods(102, 300);
    notices.clear();
    // Start-up may have logged events of its own; only the purchase's event should be counted
    // below.
    backend->events.clear();
    EXPECT_EQ(Data().PurchasePhoto(7), std::make_pair(true, Text("PHOTO_PURCHASE_COMPLETE")));
    EXPECT_EQ(Currency().GetGoods(102), 0);
    EXPECT_EQ(notices, (decltype(notices){{"Goods-102", 0}}));
    EXPECT_TRUE(Owned(7));
    EXPECT_EQ(Collection().GetQuantity(7), 1);
    EXPECT_FALSE(Owned(8));
    ASSERT_EQ(backend->events.size(), 1u);
    EXPECT_EQ(backend->events[0].name, "Purchase_Photo");
    // Collected by name, so the order of the event's parameters does not matter.
    std::map<std::string, std::string> params;
    for (const auto& p : backend->events[0].parameters) params[p.name] = p.value;
    EXPECT_EQ(params["photoId"], "7");
    EXPECT_EQ(params["collectionMethod"], "Mission");
    Frames(3);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0]["photoList"], ojson({1, 7, 11, 21}));
    EXPECT_EQ(saves[0]["currency"]["102"], 0);
}

// One starting collection and one purchase. newlyOwned lists each photo the purchase must add, the
// bought one included, and toast tells whether the album reward is announced.
struct GrantCase {
    const char* name;
    std::vector<int> owned;
    int unlock;
    std::vector<int> newlyOwned;
    bool toast;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const GrantCase& c, std::ostream* out) { *out << c.name; }

class PurchasePhotoGrantTest : public PurchasePhotoTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(PurchasePhotoGrantTest, LastMissionPhotoGrantsTheFullCollectionPhotoOnce) {
    const GrantCase& c = GetParam();
    record.photoList = c.owned;
    StartGame();
    ListenUI();
    // Enough for either price, 300 or 500, so no case is refused for lack of rubies.
    Currency().SetGoods(102, 1000);
    const auto before = Collection().GetOwnedPhotoList();
    EXPECT_EQ(Data().PurchasePhoto(c.unlock), std::make_pair(true, Text("PHOTO_PURCHASE_COMPLETE")));
    // The total catches a photo that was granted but not listed. In CompletesAlbum1002, 6 owned
    // photos become 8: 15 is bought and 16 comes with it.
    EXPECT_EQ(Collection().GetOwnedPhotoList().size(), before.size() + c.newlyOwned.size());
    for (int id : c.newlyOwned) EXPECT_TRUE(Owned(id)) << id;
    EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{Text("COLLECTION_REWARD_RECEIVED")} : std::vector<std::string>{});
}

// Photos 11 to 15 together bring 16. The third case lacks 13, so 15 comes alone, and buying 16
// itself announces no reward. The names become part of the test names, so they must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Grants, PurchasePhotoGrantTest,
    ::testing::Values(GrantCase{"CompletesAlbum1002", {1, 11, 12, 13, 14, 21}, 15, {15, 16}, true},
                      GrantCase{"FullCollectionPhotoAlreadyOwned", {1, 11, 12, 13, 14, 16, 21}, 15, {15}, false},
                      GrantCase{"AlbumStillMissesAPhoto", {1, 11, 12, 14, 21}, 15, {15}, false},
                      GrantCase{"UnlockingTheFullCollectionPhotoItself", {1, 11, 21}, 16, {16}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

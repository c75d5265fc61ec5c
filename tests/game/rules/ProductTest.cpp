// Shop product grants: credits after half a second, in order, once per press.
#include <gtest/gtest.h>

#include "support/RulesFixture.h"
#include "support/LogCheck.h"

namespace {

using namespace rules_test;

// Presses for products through the game object and steps frames past the half-second wait, then
// compares what was collected: goods notices, journal entries, saves and balances. The balances go
// into the record before StartGame, because the game takes its starting amounts from there. The
// journal shows that loading is hidden first and that the two success subscribers then run in the
// order they subscribed.
class ProductTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        record.currency = {{"101", 100}, {"102", 200}, {"103", 300}};
        StartGame();
        ListenGoods();
        listen(UIEvents::HideLoading, [this] { journal.push_back("hide"); });
        listen.Keep(Game().SubscribePurchaseSuccessForUI([this] { journal.push_back("success"); }));
        listen.Keep(Game().SubscribePurchaseSuccessForUI([this] { journal.push_back("buttons"); }));
    }
    std::vector<std::string> journal;
};

TEST_F(ProductTest, EachProductCreditsItsGoodsInOrderAfterHalfASecond) {
    struct Case {
        const char* id;
        std::vector<std::pair<std::string, std::int64_t>> notices;  // from balances 100/200/300
    };
    // The order matters, since the loop compares it with InAppProducts by index. package_a adds
    // 5000, 1000 and 10 to 100/200/300, so it gives three notices, in goods order.
    const Case cases[] = {
        {"coin_8000", {{"Goods-101", 8100}}},
        {"coin_30000", {{"Goods-101", 30100}}},
        {"coin_100000", {{"Goods-101", 100100}}},
        {"ruby_2500", {{"Goods-102", 2700}}},
        {"ruby_13000", {{"Goods-102", 13200}}},
        {"ruby_40000", {{"Goods-102", 40200}}},
        {"package_a", {{"Goods-101", 5100}, {"Goods-102", 1200}, {"Goods-103", 310}}},
        {"package_b", {{"Goods-103", 330}}},
        {"package_c", {{"Goods-103", 310}}},
    };
    EXPECT_EQ(Game().InAppProducts.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Game().InAppProducts[i], c.id);
        Currency().SetGoods(101, 100);
        Currency().SetGoods(102, 200);
        Currency().SetGoods(103, 300);
        // Drops what the previous case and the balance resets left, so the lists hold this grant
        // alone.
        notices.clear();
        journal.clear();
        saves.clear();
        Game().RewardPurchasedProduct(c.id);
        Frames(29);  // 0.483 s
        EXPECT_TRUE(notices.empty());
        EXPECT_TRUE(journal.empty());
        // 32 frames in all make 0.533 s, just past the wait.
        Frames(3);
        EXPECT_EQ(notices, c.notices);
        EXPECT_EQ(journal, (std::vector<std::string>{"hide", "success", "buttons"}));
        Frames(2);
        ASSERT_EQ(saves.size(), 1u);
    }
    EXPECT_EQ(HorseRushManager::Instance().MissionFeverCount(), 3);
}

// The second press falls 0.25 s into the first one's wait and must neither restart nor replace it.
// The 55 frames cover both waits, and the last save still carries the first grant's rubies.
TEST_F(ProductTest, TwoPressesWithinTheWaitCreditBoth) {
    Game().RewardPurchasedProduct("ruby_2500");
    Frames(15);
    Game().RewardPurchasedProduct("package_b");
    Frames(40);
    EXPECT_EQ(Currency().GetGoods(102), 2700);
    EXPECT_EQ(Currency().GetGoods(103), 330);
    EXPECT_EQ(journal, (std::vector<std::string>{"hide", "success", "buttons", "hide", "success", "buttons"}));
    EXPECT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves.back()["currency"]["102"], 2700);
}

// Loading has to be hidden even when nothing is granted, so "hide" is expected without "success"
// or "buttons".
TEST_F(ProductTest, AnUnknownProductCreditsNothingAndReportsNoSuccess) {
    engine::Log::Capture log;
    testsupport::ExpectLog expectUnknown(engine::LogLevel::Error, "Unknown product ID: coin_9999", 1);
    Game().RewardPurchasedProduct("coin_9999");
    Frames(40);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(log.Contains("Unknown product ID: coin_9999"));
    EXPECT_EQ(journal, (std::vector<std::string>{"hide"}));
    EXPECT_TRUE(saves.empty());
    EXPECT_EQ(Currency().GetGoods(101), 100);
}

}  // namespace

/*
 * Drives the shop modal through its element tree: tests click buttons by name, step frames, then
 * read balances, toasts, saves and the stored claim date. The fixture replaces the engine clock
 * with a member that a test can move forward by hand, which is how the daily advert limit is
 * checked. Exchanges are expected to settle within the click itself, while packs and the advert
 * reward need frames to pass first. Goods 101, 102 and 103 are the coin, dia and heart balances.
 */
#include <gtest/gtest.h>

#include "ModalScreenFixture.h"
#include "engine/core/Clock.h"
#include "game/online/ads/AdManager.h"
#include "game/screens/modal/ShopModal.h"

namespace screens_test {
namespace {

using Parvell::UI::ShopModal;

// 2024-06-01 12:00 UTC, local time UTC.
constexpr std::int64_t kNoonMs = 1717243200000;

class ShopModalTest : public ModalScreenFixture {
protected:
    void SetUp() override {
        ModalScreenFixture::SetUp();
        // With a zero offset the local date equals the UTC date, so the expected claim date does
        // not depend on the machine's time zone.
        engine::Clock::SetLocalOffsetMinutes(0);
        // The lambda reads nowMs at each call, so adding to the member moves the game's time at
        // once.
        engine::Clock::SetSource([this] { return nowMs; });
        StartGame();
        ListenUI();
        // ShowLoading stands in for an advert being started; the advert test relies on this count
        // to prove that a refused claim starts none.
        listen(UIEvents::ShowLoading, [this] { ++adverts; });
        modal = &CreateModal<ShopModal>("shopModal");
        top = modal->Root().Get();
        modal->Show();
        panel.UpdateLayout();
    }
    void TearDown() override {
        // The base teardown runs while the test clock is still installed; the source must then go,
        // because its lambda holds this fixture.
        ModalScreenFixture::TearDown();
        engine::Clock::SetSource(nullptr);
        engine::Clock::ResetLocalOffset();
    }
    // Checks the panel and both button classes, so a button left with enable and disable at once
    // does not count as shown.
    bool TabShown(const char* button, const char* panelName) {
        return Displayed(top->Q(panelName)) && top->Q(button)->HasClass("tab-enable") &&
               !top->Q(button)->HasClass("tab-disable");
    }
    std::int64_t Goods(int id) { return Currency().GetGoods(id); }

    std::int64_t nowMs = kNoonMs;
    int adverts = 0;
    ShopModal* modal = nullptr;
    Element* top = nullptr;
};

TEST_F(ShopModalTest, OpensOnThePackageTabEveryTimeAndSwitchesTabs) {
    EXPECT_TRUE(TabShown("packageTabButton", "packagePanel"));
    EXPECT_FALSE(Displayed(top->Q("productPanel")));
    EXPECT_TRUE(top->Q("productTabButton")->HasClass("tab-disable"));
    Click(*top, "productTabButton");
    EXPECT_TRUE(TabShown("productTabButton", "productPanel"));
    EXPECT_FALSE(Displayed(top->Q("packagePanel")));
    EXPECT_TRUE(top->Q("packageTabButton")->HasClass("tab-disable"));
    modal->Hide();
    // The product tab was open when the modal was hidden, so this second Show has to reset the tab
    // rather than keep it.
    modal->Show();
    EXPECT_TRUE(TabShown("packageTabButton", "packagePanel"));
}

TEST_F(ShopModalTest, ShowsItsPacksAndExchangesWithTheirAmountsAsTexts) {
    const std::pair<const char*, const char*> labels[] = {
        {"title", "SHOP"},          {"packageATitle", "ALL_IN_ONE_PACK"}, {"packageCDetail2", "FEVER_MISSION_EASY_3"},
        {"coin8000Label", "coin:8,000"}, {"coin100000Label", "coin:100,000"}, {"ruby13000Label", "dia:13,000"},
        {"adLabel", "heart:10"},    {"heart100ChangeLabel", "heart:100"}, {"ruby500ChangeLabel", "dia:500"},
        {"coin1000ChangeLabel", "coin:1,000"}};
    for (const auto& [name, text] : labels) EXPECT_EQ(TextOf(*top, name), text) << name;
    EXPECT_EQ(top->Q<Button>("packageTabButton")->Text(), "PACKAGE");
    auto cost = [&](const char* button) { return Parvell::UI::ViewElements::FirstLabel(top->Q(button))->Text(); };
    EXPECT_EQ(cost("heart100ChangeButton"), "x10,000");
    EXPECT_EQ(cost("ruby500ChangeButton"), "x10");
    EXPECT_EQ(cost("coin1000ChangeButton"), "x300");
}

// Each exchange runs at its exact price and at one less: 10,000 of 102 becomes 100 of 103, while
// 9,999 is refused with both balances untouched.
TEST_F(ShopModalTest, ExchangesMoveCurrencyAtTheirRatesOrRefuse) {
    struct Case {
        const char* button;
        int payId;
        std::int64_t balance;
        int receiveId;
        std::int64_t payAfter, receiveAfter;
        const char* toast;
    };
    const Case cases[] = {
        {"heart100ChangeButton", 102, 10000, 103, 0, 100, "PURCHASE_COMPLETE"},
        {"heart100ChangeButton", 102, 9999, 103, 9999, 0, "NOT_ENOUGH_DIA"},
        {"ruby500ChangeButton", 103, 10, 102, 0, 500, "PURCHASE_COMPLETE"},
        {"ruby500ChangeButton", 103, 9, 102, 9, 0, "NOT_ENOUGH_HEART"},
        {"coin1000ChangeButton", 102, 300, 101, 0, 1000, "PURCHASE_COMPLETE"},
        {"coin1000ChangeButton", 102, 299, 101, 299, 0, "NOT_ENOUGH_DIA"},
    };
    Click(*top, "productTabButton");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.balance));
        // All cases share one modal and one game, so what the previous case credited is wiped
        // first.
        for (int id : {101, 102, 103}) Currency().SetGoods(id, 0);
        Currency().SetGoods(c.payId, c.balance);
        toasts.clear();
        // Lets any save caused by setting the balances happen before the list is cleared, so that
        // only the exchange's own save is counted.
        Frames(3);
        saves.clear();
        Click(*top, c.button);
        EXPECT_EQ(Goods(c.payId), c.payAfter);
        EXPECT_EQ(Goods(c.receiveId), c.receiveAfter);
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        EXPECT_TRUE(TabShown("productTabButton", "productPanel")) << "the tab shown stays";
        Frames(3);
        // A completed exchange changes two balances but saves once; a refused one does not save.
        EXPECT_EQ(saves.size(), std::string(c.toast) == "PURCHASE_COMPLETE" ? 1u : 0u);
    }
}

TEST_F(ShopModalTest, APackIsCreditedHalfASecondLaterThenToasted) {
    Click(*top, "productTabButton");
    Click(*top, "ruby2500Button");
    // 20 frames of 1/60 s are a third of a second, before the credit is due; 20 more make two
    // thirds, after it.
    Frames(20);
    EXPECT_EQ(Goods(102), 0);
    EXPECT_TRUE(toasts.empty());
    Frames(20);
    EXPECT_EQ(Goods(102), 2500);
    EXPECT_EQ(toasts, std::vector<std::string>{"PURCHASE_COMPLETE"});
    EXPECT_TRUE(TabShown("productTabButton", "productPanel"));

    Click(*top, "packageTabButton");
    Click(*top, "packageAButton");
    Frames(40);
    EXPECT_EQ(Goods(101), 5000);
    // The balance carries over from the first purchase: 2,500 plus 1,000 from this pack.
    EXPECT_EQ(Goods(102), 3500);
    EXPECT_EQ(Goods(103), 10);
}

TEST_F(ShopModalTest, TheAdvertHeartCanBeClaimedOncePerLocalDay) {
    Parvell::Core::Ads::AdManager::CreateInScene({Parvell::Core::Ads::AdType::Dummy});
    Frames(2);
    Click(*top, "productTabButton");
    Click(*top, "adButton");
    Frames(60 * 2 + 10);
    EXPECT_EQ(Goods(103), 10);
    EXPECT_EQ(engine::Settings::GetString(ShopModal::LAST_AD_HEART_CLAIM_DATE_KEY), "2024-06-01");
    EXPECT_EQ(toasts, std::vector<std::string>{"PURCHASE_COMPLETE"});
    EXPECT_EQ(adverts, 1);

    toasts.clear();
    nowMs += 11LL * 3600 * 1000;  // 23:00 the same day
    Click(*top, "adButton");
    // Longer than the wait that paid out above, so an unchanged balance shows a refusal and not a
    // late reward.
    Frames(60 * 3);
    EXPECT_EQ(toasts, std::vector<std::string>{"ONCE_PER_DAY"});
    EXPECT_EQ(adverts, 1) << "no advert is offered";
    EXPECT_EQ(Goods(103), 10);
    EXPECT_TRUE(ShopModal::HasClaimedAdHeartToday());
    // 23:00 plus two hours is 01:00 on the next day, which opens the claim again.
    nowMs += 2LL * 3600 * 1000;  // past local midnight
    EXPECT_FALSE(ShopModal::HasClaimedAdHeartToday());
}

// A time after the date is accepted, but month 13, a one-digit day or a stray trailing letter
// makes the value unreadable, and that counts as not claimed.
TEST_F(ShopModalTest, AStoredClaimDateCountsOnlyWhenItIsTodaysReadableDate) {
    const std::pair<const char*, bool> cases[] = {{"", false},           {"2024-05-31", false}, {"2024-06-01", true},
                                                  {"2024-06-01 08:00:00", true}, {"yesterday", false}, {"2024-13-01", false},
                                                  {"2024-06-1", false},  {"2024-06-01x", false}};
    for (const auto& [stored, claimed] : cases) {
        engine::Settings::SetString(ShopModal::LAST_AD_HEART_CLAIM_DATE_KEY, stored);
        EXPECT_EQ(ShopModal::HasClaimedAdHeartToday(), claimed) << "\"" << stored << "\"";
    }
}

}  // namespace
}  // namespace screens_test

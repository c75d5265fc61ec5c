/*
 * Checks the event hub that connects game code to the interface. Raising an event calls its
 * handlers in the order they were added, and some raises also change the hub's shared flags for an
 * open modal, the main view and closing by an outside click. Handlers and flags are static, so the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "game/core/Photo.h"
#include "game/core/UIEvents.h"
#include "support/Listening.h"

namespace {

using Parvell::UI::Event::UIEvents;

class UIEventsTest : public ::testing::Test {
protected:
    void SetUp() override { UIEvents::ResetForTests(); }
    void TearDown() override { UIEvents::ResetForTests(); }

    // Destroyed after TearDown, so its subscriptions end when the hub has already been reset.
    testsupport::Listening listen;
};

TEST_F(UIEventsTest, RaisingWithoutHandlersDoesNothing) {
    UIEvents::OnShowToast("early toast");
    UIEvents::OnShowLoading();
    UIEvents::OnClickCoinGachaButton();
    EXPECT_FALSE(UIEvents::IsOpenModal);
    EXPECT_TRUE(UIEvents::IsMainView);
    EXPECT_TRUE(UIEvents::CanCloseModalByOutsideClick);
}

// The handler records the flag while the raise is running and sees false; the flag turns true once
// the handlers are done. A handler therefore can't use it to tell that its own modal is opening.
TEST_F(UIEventsTest, OpenRaisesSetTheModalFlagAfterTheHandlers) {
    std::vector<bool> seen;
    listen(UIEvents::OpenProbabilityModal, [&] { seen.push_back(UIEvents::IsOpenModal); });
    UIEvents::OnClickProbabilityButton();
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_TRUE(UIEvents::IsOpenModal);  // although no modal is shown
    UIEvents::OnCloseAllModals();
    EXPECT_FALSE(UIEvents::IsOpenModal);
}

TEST_F(UIEventsTest, SwitchPictureModalClosesBeforeItOpens) {
    std::vector<std::string> order;
    listen(UIEvents::CloseAllModal, [&] { order.push_back("close"); });
    listen(UIEvents::OpenPictureModal, [&] { order.push_back("open"); });
    // Closing clears the open flag and opening sets it, so this order is what leaves the flag true
    // at the end.
    UIEvents::SwitchPictureModal();
    EXPECT_EQ(order, (std::vector<std::string>{"close", "open"}));
    EXPECT_TRUE(UIEvents::IsOpenModal);
}

// Returning to the main view restores the view flag but not the outside click, which stays off
// until the album button switches it back on. The two flags are therefore not each other's mirror.
TEST_F(UIEventsTest, OutsideClickStaysOffAfterTheMiniGameUntilTheAlbumButtons) {
    UIEvents::OnSwitchMiniGameView();
    EXPECT_FALSE(UIEvents::IsMainView);
    EXPECT_FALSE(UIEvents::CanCloseModalByOutsideClick);
    UIEvents::OnSwitchMainView();  // back key or result modal
    EXPECT_TRUE(UIEvents::IsMainView);
    EXPECT_FALSE(UIEvents::CanCloseModalByOutsideClick);
    UIEvents::OnClickSwitchAlbumView();
    EXPECT_FALSE(UIEvents::IsMainView);
    EXPECT_TRUE(UIEvents::CanCloseModalByOutsideClick);
}

TEST_F(UIEventsTest, HandlersRunInOrderAndCanBeRemoved) {
    std::vector<std::string> toasts;
    engine::Subscription first = UIEvents::ShowToast.Add([&](const std::string& t) { toasts.push_back("1:" + t); });
    listen(UIEvents::ShowToast, [&](const std::string& t) { toasts.push_back("2:" + t); });
    UIEvents::OnShowToast("a");
    first.End();
    first.End();  // ended already: nothing changes
    UIEvents::OnShowToast("b");
    // Both handlers get "a" in the order they were added; after the first has ended, "b" reaches
    // the second alone.
    EXPECT_EQ(toasts, (std::vector<std::string>{"1:a", "2:a", "2:b"}));
}

TEST_F(UIEventsTest, ResultModalsCarryTheirValues) {
    // The starting values differ from those expected below, so the checks can't pass unless the
    // handler has run.
    std::int64_t coins = -1;
    std::int32_t photo = 0;
    listen(UIEvents::OpenMiniGameResultModal, [&](std::int64_t c, std::int64_t, std::int32_t, std::int32_t p) {
        coins = c;
        photo = p;
    });
    // The overload taking a click event has no result to pass on, and reports 0 coins and photo -1
    // for none.
    UIEvents::OnOpenMiniGameResultModal(Parvell::UI::Event::AnyClickEvent{});
    EXPECT_EQ(coins, 0);
    EXPECT_EQ(photo, -1);
    // Five billion doesn't fit in 32 bits, so a narrower type anywhere on the way would change the
    // number.
    UIEvents::OnOpenMiniGameResultModal(5000000000LL, 3, 4, 100122);
    EXPECT_EQ(coins, 5000000000LL);
    EXPECT_EQ(photo, 100122);

    std::size_t count = 0;
    listen(UIEvents::OpenGachaResultModal, [&](const UIEvents::PhotoList& photos) { count = photos.size(); });
    auto drawn = std::make_shared<const Parvell::InGame::Data::Photo>();
    // The same photo twice counts as two, so repeated draws aren't merged.
    UIEvents::OnOpenGachaResultModal({drawn, drawn});
    EXPECT_EQ(count, 2u);
    EXPECT_TRUE(UIEvents::IsOpenModal);
}

}  // namespace

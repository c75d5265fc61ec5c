// Views end their registrations by being destroyed: nothing a hub or an advert calls back
// reaches a view that has gone, whether or not it was disposed first.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ModalScreenFixture.h"
#include "framework/manager/ObserverManager.h"
#include "game/online/ads/AdManager.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/components/Header.h"
#include "game/screens/modal/OptionModal.h"
#include "game/screens/modal/ProfileModal.h"
#include "game/screens/modal/ShopModal.h"
#include "game/screens/views/AlbumView.h"
#include "game/screens/views/LoadingView.h"
#include "game/screens/views/ToastView.h"

namespace screens_test {
namespace {

using Parvell::Manager::ObserverManager;
using Parvell::UI::UIView;

// Long enough for the scripted advert to answer.
constexpr int kAdvertFrames = 60 * 2 + 10;

class ViewLifetimeTest : public ModalScreenFixture {
protected:
    void SetUp() override {
        ModalScreenFixture::SetUp();
        StartGame();
        ListenUI();
    }
    // Counts the handlers under one key of the shared observer hub, so registrations under other
    // keys do not disturb the comparison.
    static std::size_t BusHandlers(const std::string& key) { return ObserverManager::Instance().HandlerCount(key); }
};

// One view kind: where it is built and how many handlers it leaves on its hub.
struct HubCase {
    const char* name;
    const char* layout;
    const char* top;  // element of the layout the view sits on; null = the document root
    // Hands over sole ownership, so the test decides the exact moment the view is destroyed.
    std::function<std::unique_ptr<UIView>(ElementRef<Element>)> make;
    // Compared with a count taken before the view exists, never with zero, since other listeners
    // may sit on the same hub.
    std::function<std::size_t()> handlers;
    std::function<void()> raise;  // the hub's notice, which must not reach the gone view
    bool disposeEnds;             // Dispose ends the registration too (the album's lasts)
};

// Runs each view kind twice, once destroyed directly and once disposed first, and expects the
// handler count to return to its starting value both ways.
TEST_F(ViewLifetimeTest, AViewsHubRegistrationsEndWhenItIsDestroyedDisposedOrNot) {
    const HubCase cases[] = {
        {"header", "assets/UI/Layout/Main.xml", "header",
         [](ElementRef<Element> top) { return UIView::Create<Parvell::UI::Header>(top); },
         [] { return BusHandlers("Goods-101"); }, [this] { Currency().SetGoods(101, 4321); }, true},
        {"album view", "assets/UI/Layout/Album.xml", nullptr,
         [](ElementRef<Element> top) { return UIView::Create<Parvell::UI::AlbumView>(top); },
         [] { return BusHandlers("AlbumView"); }, [] { ObserverManager::Instance().Notify("AlbumView"); }, false},
        {"loading view", "assets/UI/Layout/Loading.xml", nullptr,
         [](ElementRef<Element> top) { return UIView::Create<Parvell::UI::LoadingView>(top); },
         [] { return UIEvents::ShowLoading.Count() + UIEvents::HideLoading.Count(); },
         [] {
             // Raises both events, since the handler count for this view is the sum of the two.
             UIEvents::ShowLoading.Invoke();
             UIEvents::HideLoading.Invoke();
         },
         true},
        {"toast view", "assets/UI/Layout/Toast.xml", nullptr,
         [](ElementRef<Element> top) { return UIView::Create<Parvell::UI::ToastView>(top); },
         [] { return UIEvents::ShowToast.Count(); }, [] { UIEvents::ShowToast.Invoke("after"); }, true},
    };
    for (const HubCase& c : cases) {
        for (const bool disposeFirst : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (disposeFirst ? ", disposed first" : ""));
            Element& root = AddDocumentFile(c.layout);
            const ElementRef<Element> top = c.top ? root.Q(c.top) : root.Self();
            ASSERT_TRUE(top);
            // Has to be read before the view is made; it is the value the count must come back to.
            const std::size_t before = c.handlers();
            auto view = c.make(top);
            // Without this check a view that never registered would pass the rest of the test.
            ASSERT_GT(c.handlers(), before) << "the view registers on its hub";
            if (disposeFirst) {
                view->Dispose();
                // Compares two truths: the count is back at its start exactly when disposeEnds is
                // set. For the album view the handler must therefore still be there after Dispose.
                EXPECT_EQ(c.handlers() == before, c.disposeEnds) << "the explicit end still works";
            }
            view.reset();
            EXPECT_EQ(c.handlers(), before);
            // A handler left behind would now call into a destroyed view; the frames after it give
            // deferred work a chance to run too.
            c.raise();
            Frames(2);
        }
    }
}

TEST_F(ViewLifetimeTest, AGachaButtonGoneBeforeItsAdvertAnswersDrawsNothing) {
    Parvell::Core::Ads::AdManager::CreateInScene({Parvell::Core::Ads::AdType::Dummy});
    Frames(2);
    Element& root = AddDocumentFile("assets/UI/Layout/Main.xml");
    // The same free draw twice: kept, the advert's answer draws; gone, it does not.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "gone");
        results.clear();
        // Held by pointer so that the button object can be destroyed while the layout element it
        // was built on stays in the document.
        auto button = std::make_unique<Parvell::UI::GachaButton>(root.Q<Button>("minGachaButton"));
        button->SetButton(false);
        ASSERT_TRUE(button->IsFree());
        button->OnClick();
        // Destroyed after the click has asked for the advert and before any frame has passed to
        // answer it.
        if (!keep) button.reset();
        Frames(kAdvertFrames);
        // The kept run shows that the draw does arrive within the wait, which gives the zero of
        // the second run its meaning.
        EXPECT_EQ(results.size(), keep ? 1u : 0u);
    }
}

TEST_F(ViewLifetimeTest, AShopGoneBeforeItsAdvertAnswersCreditsNothing) {
    Parvell::Core::Ads::AdManager::CreateInScene({Parvell::Core::Ads::AdType::Dummy});
    Frames(2);
    // The test owns this shop itself, so that it can destroy it in the middle of an advert.
    auto shop = UIView::Create<Parvell::UI::ShopModal>(FindModal("shopModal"));
    shop->Show();
    // The balance is compared with its value before the click, so the test does not depend on what
    // a new game starts with.
    const std::int64_t hearts = Currency().GetGoods(103);
    Click(*shop->Root(), "productTabButton");
    Click(*shop->Root(), "adButton");
    shop.reset();
    Frames(kAdvertFrames);
    EXPECT_EQ(Currency().GetGoods(103), hearts);
    EXPECT_TRUE(toasts.empty());
    // The claim date must stay unwritten as well, otherwise the player would lose the day's claim
    // without getting the hearts.
    EXPECT_FALSE(Parvell::UI::ShopModal::HasClaimedAdHeartToday());
}

// The grant comes from the game and not from a click in the shop, so the toast shows that the shop
// listens for grants. The toast list is not cleared in between: it holds one entry after the first
// grant and must still hold one after the second.
TEST_F(ViewLifetimeTest, AShopIsToldOfProductGrantsUntilItIsDestroyed) {
    auto shop = UIView::Create<Parvell::UI::ShopModal>(FindModal("shopModal"));
    Game().RewardPurchasedProduct("coin_8000");
    Frames(60);
    EXPECT_EQ(toasts, std::vector<std::string>{"PURCHASE_COMPLETE"});
    shop.reset();
    Game().RewardPurchasedProduct("coin_8000");
    Frames(60);
    EXPECT_EQ(toasts.size(), 1u) << "the gone shop toasts nothing";
}

// How a modal's close-button callback comes to an end.
enum class Ending { Disposed, Destroyed, DocumentGoneFirst };

struct ClickCase {
    const char* name;
    const char* top;
    std::function<std::unique_ptr<UIView>(ElementRef<Element>)> make;
    Ending ending;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter to the existing fixture, which leaves ViewLifetimeTest itself usable for the
// plain tests above.
class ViewClickLifetimeTest : public ViewLifetimeTest, public ::testing::WithParamInterface<ClickCase> {};

// A click reaches the modal until it is disposed or destroyed, and nothing calls back into it
// after; a modal whose elements went first ends quietly.
TEST_P(ViewClickLifetimeTest, TheCloseButtonsCallbackEndsWithTheModal) {
    const ClickCase& c = GetParam();
    int closes = 0;
    // Declared after closes, so it is destroyed before the counter its callback refers to.
    auto counting = UIEvents::CloseAllModal.Add([&] { ++closes; });
    Element& root = AddDocumentFile(kModalLayout);
    HideModals(root);
    const ElementRef<Element> top = root.Q(c.top);
    ASSERT_TRUE(top);
    auto view = c.make(top);
    view->Show();
    panel.UpdateLayout();
    Click(*top, "closeButton");
    // Proves that the button works while the modal lives; only then does an unchanged count at the
    // end mean that the callback has ended.
    ASSERT_EQ(closes, 1);
    switch (c.ending) {
        case Ending::Disposed:
            // The view object still exists during the second click, so Dispose alone has to end
            // the callback.
            view->Dispose();
            Click(*top, "closeButton");
            view.reset();
            break;
        case Ending::Destroyed:
            // No Dispose here: destruction has to end the callback, and the elements outlive the
            // view, so the button can still be clicked.
            view.reset();
            Click(*top, "closeButton");
            break;
        case Ending::DocumentGoneFirst:
            // RemoveDocument hands back the document and reset destroys it at once. No click can
            // follow; the case checks that Dispose and the destructor cope with elements that are
            // already gone.
            panel.RemoveDocument(root).reset();
            view->Dispose();
            view.reset();
            break;
    }
    EXPECT_EQ(closes, 1);
}

// Gives the creation of each modal type one common signature, so that it can be stored in
// ClickCase::make.
template <class T>
std::unique_ptr<UIView> Make(ElementRef<Element> top) {
    return UIView::Create<T>(std::move(top));
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Modals, ViewClickLifetimeTest,
    ::testing::Values(ClickCase{"ProfileDisposed", "profileModal", Make<Parvell::UI::ProfileModal>, Ending::Disposed},
                      ClickCase{"ProfileDestroyed", "profileModal", Make<Parvell::UI::ProfileModal>, Ending::Destroyed},
                      ClickCase{"ProfileAfterItsDocument", "profileModal", Make<Parvell::UI::ProfileModal>,
                                Ending::DocumentGoneFirst},
                      ClickCase{"ShopDisposed", "shopModal", Make<Parvell::UI::ShopModal>, Ending::Disposed},
                      ClickCase{"ShopDestroyed", "shopModal", Make<Parvell::UI::ShopModal>, Ending::Destroyed},
                      ClickCase{"OptionDisposed", "optionModal", Make<Parvell::UI::OptionModal>, Ending::Disposed},
                      ClickCase{"OptionAfterItsDocument", "optionModal", Make<Parvell::UI::OptionModal>,
                                Ending::DocumentGoneFirst}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test

// The main-screen interface on the shipped layouts over a scripted game state: views and modals
// through the element tree, driven by synthetic pointer events on the panel.
#include <gtest/gtest.h>
#include <optional>

#include <filesystem>

#include "engine/backend/App.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/PanelSettings.h"
#include "engine/settings/SettingsStore.h"
#include "engine/ui/UIDocument.h"
#include "framework/ui/StyleClass.h"
#include "game/core/Local.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/components/ScreenHelpers.h"
#include "game/screens/components/WebPages.h"
#include "game/screens/controller/MainUIController.h"
#include "game/screens/modal/GachaResultModal.h"
#include "game/screens/views/MainView.h"
#include "game/screens/views/MiniGameView.h"
#include "game/screens/views/ModalView.h"
#include "game/screens/views/ToastView.h"
#include "support/RulesFixture.h"
#include "support/LogCheck.h"

namespace {

namespace fs = std::filesystem;
using namespace rules_test;
using engine::ui::Button;
using engine::ui::Element;
using engine::ui::Label;
using Parvell::Lumaro::Enum::GachaType;
using Parvell::UI::MainUIController;
using Parvell::UI::UIModalType;
using Parvell::UI::UIView;

// The build has to define LUMARO_SOURCE_DIR; the layouts are read from the source tree.
const fs::path kLayouts = fs::path(LUMARO_SOURCE_DIR) / "assets/UI/Layout";

// The interface is built by an explicit call instead of in SetUp, so a test can first change
// `tuning` or register the log lines it expects.
class MainInterfaceTest : public RulesFixture {
protected:
    // Starts the game, loads the six layouts onto one panel and hands them to a new controller.
    // Call it before any other helper here, and after the changes to `tuning` that the game is to
    // start with.
    void Build() {
        // 101 is the coin balance, 102 the rubies and 103 the hearts. Later checks count from
        // these amounts, so a change here moves their expected numbers too.
        record.currency = {{"101", 5000}, {"102", 500}, {"103", 30}};
        StartGame();
        ListenUI();
        // Registered before the documents are created, so that the attribute is known when their
        // layouts load.
        Parvell::UI::Screens::RegisterLocalizedTextAttribute();  // as the main scene does
        // The six documents share this one panel, so a pointer event sent to it can land on any
        // layer.
        panel = std::make_shared<engine::ui::PanelSettings>();
        auto doc = [&](const char* name, const char* file, float order) {
            auto d = engine::GameObject::Create(name)->AddComponent<engine::ui::UIDocument>((kLayouts / file).string(), order, panel);
            // The streamed part is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(d->LoadErrors().empty()) << file << ": " << d->LoadErrors().front();
            return d;
        };
        MainUIController::Settings s;
        s.miniGameObject = engine::GameObject::Create("MiniGame");
        // The last argument stacks the layers: the views at 0 to 2, the modals at 10, the toast at
        // 20 and the loading overlay at 30.
        s.mainDocument = doc("Main", "Main.xml", 0);
        s.albumDocument = doc("Album", "Album.xml", 1);
        s.miniGameDocument = doc("MiniGame", "MiniGame.xml", 2);
        s.modalDocument = doc("Modal", "Modal.xml", 10);
        s.toastDocument = doc("Toast", "Toast.xml", 20);
        s.loadingDocument = doc("Loading", "Loading.xml", 30);
        // Kept before the settings are moved into the controller on the next line; `s` must not be
        // read after that.
        miniGame = s.miniGameObject;
        controller = engine::GameObject::Create("MainUIController")->AddComponent<MainUIController>(std::move(s));
        Frames(20);  // pictures load once the managers are ready
    }
    // Needs Build() first; until then `controller` refers to nothing.
    Parvell::UI::MainView& Main() { return *controller->GetMainView(); }
    // Looks only below the main view's root. A wrong name or a wrong element type throws with the
    // name in the message, so callers can use the reference without a check.
    template <class T = Element>
    T& MainElement(const char* name) {
        auto e = Main().Root()->Q<T>(name);
        if (!e) throw std::runtime_error(std::string("no element ") + name);
        return *e;
    }
    // A press and release on the panel (panel units), then one frame.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        auto& p = panel->GetPanel();
        // No move is sent between press and release, so a swipe has to be judged from its two end
        // points.
        p.PointerDown(from);
        p.PointerUp(to);
        Frames(1);
    }
    void Click(Element& element) {
        // The bounds are read after a fresh layout pass, because an earlier step may have shown,
        // hidden or resized elements.
        panel->GetPanel().UpdateLayout();
        const auto b = element.WorldBound();
        // A click is a drag of zero length at the element's centre. It is sent to the panel, not
        // to the element, so it takes the route a real press would.
        Drag({b.x + b.w / 2, b.y + b.h / 2}, {b.x + b.w / 2, b.y + b.h / 2});
    }
    // Null counts as not shown, so a view that does not exist can be passed in.
    bool Shown(const UIView* view) { return view && !view->IsHidden(); }

    std::shared_ptr<engine::ui::PanelSettings> panel;
    engine::Ref<MainUIController> controller;
    engine::Ref<engine::GameObject> miniGame;
};

TEST_F(MainInterfaceTest, MainViewShowsTheAlbumTheCoinTabAndItsDrawButtons) {
    Build();
    EXPECT_TRUE(Shown(controller->GetMainView()));
    EXPECT_FALSE(Shown(controller->GetAlbumView()));
    EXPECT_FALSE(miniGame->ActiveSelf());
    // Album 1002 is the default: photos 11..16, one owned.
    EXPECT_EQ(MainElement<Label>("boostCountLabel").Text(), "(1/6)");
    // The class name comes from the same helper the interface uses, so the test does not repeat
    // its spelling.
    const std::string selected = Parvell::UI::StyleClass::Button::Get(Parvell::UI::Modifier::Selected);
    EXPECT_TRUE(MainElement("coinButton").HasClass(selected));
    EXPECT_FALSE(MainElement("rubyButton").HasClass(selected));
    EXPECT_TRUE(MainElement("rubyButton").Q("icon")->HasClass("buttonImage-unselected"));
    // The small coin draw is paid with an advert, hence the AD label and the video icon; the large
    // one costs 1000 coins.
    EXPECT_EQ(MainElement("minGachaButton").Q<Label>("amountLabel")->Text(), "AD");
    EXPECT_EQ(Parvell::UI::Screens::BackgroundImagePath(*MainElement("minGachaButton").Q("icon")), "UI/Image/ItemIcon_Video");
    EXPECT_EQ(MainElement("maxGachaButton").Q<Label>("amountLabel")->Text(), "1000");
    // Photo 11 is the owned one of album 1002, so it is the picture on show.
    EXPECT_EQ(Main().CurrentPicture().path, "P/11");
    EXPECT_EQ(Main().GetHeader()->CoinLabel()->Text(), "5k");

    // The heart tab: both draws paid, with the heart icon.
    Click(MainElement("heartButton"));
    EXPECT_EQ(Game().CurrentGachaType(), GachaType::Heart);
    EXPECT_EQ(MainElement("minGachaButton").Q<Label>("amountLabel")->Text(), "5");
    EXPECT_EQ(MainElement("maxGachaButton").Q<Label>("amountLabel")->Text(), "50");
    EXPECT_EQ(Parvell::UI::Screens::BackgroundImagePath(*MainElement("minGachaButton").Q("icon")), "UI/Image/Icon4");
}

TEST_F(MainInterfaceTest, SwipesBeyondEightyPixelsTurnTheAlbum) {
    Build();
    // 80 pixels do nothing and 81 turn the page, whatever the vertical distance. Starting at 1002,
    // both moves of 80 stay there, 81 to the right goes back to 1001, and two moves of 81 to the
    // left pass 1002 and end on 1003.
    struct Case {
        float dx, dy;
        int album;
    };
    // Each case starts from the album the previous one left.
    for (const Case& c : {Case{80, 300, 1002}, Case{-80, 0, 1002}, Case{81, 0, 1001}, Case{-81, 500, 1002}, Case{-81, 0, 1003}}) {
        Drag({500, 900}, {500 + c.dx, 900 + c.dy});
        EXPECT_EQ(Game().CurrentAlbum()->ID, c.album) << c.dx << "," << c.dy;
    }
    // The album change shows the flash for 0.1 s.
    EXPECT_TRUE(MainElement("backgroundEffect").HasClass("background-effect-on"));
    // Eight frames are about 0.13 s, just past the flash. The check above ran only one frame after
    // the swipe, while it was still on.
    Frames(8);
    EXPECT_FALSE(MainElement("backgroundEffect").HasClass("background-effect-on"));
}

TEST_F(MainInterfaceTest, ADrawOfTenOpensTheResultWithDuplicatesMarkedAndRevealsCardByCard) {
    Build();
    Click(MainElement("maxGachaButton"));
    auto* modal = controller->GetGachaResultModal();
    // Stops here if the draw was refused, because everything below reads the opened modal.
    ASSERT_TRUE(Shown(modal));
    EXPECT_TRUE(Shown(controller->GetModalView()));
    EXPECT_FALSE(modal->Root()->HasClass(Parvell::UI::StyleClass::ModalCloseState));
    // Ten cards cost 1000 coins: 5000 - 1000 = 4000, which the header shows as 4k.
    EXPECT_EQ(Currency().GetGoods(101), 4000);
    EXPECT_EQ(Main().GetHeader()->CoinLabel()->Text(), "4k");
    // One draw adds one entry to `results`, however many cards it holds; front() needs that entry.
    ASSERT_EQ(results.size(), 1u);
    const auto& drawn = results.front();
    ASSERT_EQ(drawn.size(), 10u);
    // A card is unmarked only for the first copy of a photo the draw brought new.
    std::map<int, int> seen;
    int duplicates = 0;
    for (std::size_t i = 0; i < 10; ++i) {
        const auto& card = modal->Cards()[i];
        ASSERT_EQ(card->Photo(), drawn[i]);
        const int id = drawn[i]->ID;
        const bool ownedBefore = id == 1 || id == 11 || id == 21;
        // Photos 1, 11 and 21 are owned from the start, so each copy of them is a duplicate and
        // `seen` is not touched. For another photo the old count decides: the first 12 reads 0 and
        // is new, the second reads 1 and is a duplicate.
        EXPECT_EQ(card->IsDuplicate(), ownedBefore || seen[id]++ > 0) << i;
        duplicates += card->IsDuplicate();
    }
    // Each duplicate pays two rubies, so three of them would make 506. The payment is already
    // booked when the result opens, before the cards have turned.
    EXPECT_EQ(Currency().GetGoods(102), 500 + 2 * duplicates);
    // Card i turns over i x 0.1 s after opening.
    EXPECT_TRUE(modal->Cards()[0]->Element()->HasClass("gachaCardButton-enable"));
    // Card 5 is due 0.5 s after opening, so it still has to be closed here.
    EXPECT_FALSE(modal->Cards()[5]->Element()->HasClass("gachaCardButton-enable"));
    // The last card is due at 0.9 s; 60 frames are a full second.
    Frames(60);
    for (const auto& card : modal->Cards()) EXPECT_TRUE(card->Element()->HasClass("gachaCardButton-enable"));

    // Confirm closes every modal and the layer; the main view stays.
    Click(*modal->Root()->Q("checkButton"));
    EXPECT_FALSE(Shown(modal));
    EXPECT_FALSE(Shown(controller->GetModalView()));
    EXPECT_TRUE(Shown(controller->GetMainView()));
    EXPECT_FALSE(UIEvents::IsOpenModal);
    // Closing takes the cards back to their unturned state, so a later draw can reveal them again.
    for (const auto& card : modal->Cards()) EXPECT_TRUE(card->Element()->HasClass("gachaCardButton-disable"));
}

// A cost or a duplicate compensation that cannot be read, or is below zero, makes the draws
// that use it unavailable: the buttons are disabled (a paid one shows a dash, never 0), and a
// draw asked for anyway changes no balance and opens nothing.
struct BadDraw {
    // Used as the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    // The tuning entry that is replaced by `text` before the game starts.
    const char* key;
    const char* text;
    // The rest of the expected error line, after the key.
    const char* logged;
    const char* tab;          // the gacha tab button
    GachaType type;
    const char* smallAmount;  // what the small draw's button shows
    bool smallEnabled;        // the free small draw needs no cost
    const char* largeAmount;
};

// Inherits Build() and the helpers, and runs its tests once for each BadDraw.
class MainInterfaceBadTuningTest : public MainInterfaceTest, public ::testing::WithParamInterface<BadDraw> {};

TEST_P(MainInterfaceBadTuningTest, TheDrawsThatUseItAreUnavailable) {
    const BadDraw& c = GetParam();
    // The bad value and the expected error both have to be in place before Build(), which starts
    // the game. For NegativeHeartCost the error reads "tuning value HEART_GACHA_COST is -5, below
    // zero".
    tuning[c.key] = c.text;
    testsupport::ExpectLog expectBad(engine::LogLevel::Error, std::string("tuning value ") + c.key + " " + c.logged);
    Build();
    ASSERT_TRUE(Shown(controller->GetMainView()));
    // The coin tab is open from the start, so only the other types need a click.
    if (c.type != GachaType::Coin) Click(MainElement(c.tab));
    ASSERT_EQ(Game().CurrentGachaType(), c.type);
    auto& small = MainElement("minGachaButton");
    auto& large = MainElement("maxGachaButton");
    EXPECT_EQ(small.Q<Label>("amountLabel")->Text(), c.smallAmount);
    EXPECT_EQ(small.EnabledSelf(), c.smallEnabled);
    EXPECT_EQ(large.Q<Label>("amountLabel")->Text(), c.largeAmount);
    EXPECT_FALSE(large.EnabledSelf());

    // Two ways are tried: the click on the disabled button, and below it a direct call to the game
    // that passes the button by.
    Click(large);
    // The number of refusals depends on the case, because the small draw is asked for only in some
    // of them, so the count is left open.
    testsupport::ExpectLog refused(engine::LogLevel::Warning, "NOT_ENOUGH_CURRENCY", testsupport::ExpectLog::AnyCount{});
    Game().Gacha(10, false);
    // The small draw is three cards for coins and one for the other types, and its second argument
    // is true where the button reads AD. UnreadableRubyCompensation thus asks for Gacha(3, true)
    // and NegativeHeartCost for Gacha(1, false).
    if (!c.smallEnabled) Game().Gacha(c.type == GachaType::Coin ? 3 : 1, c.type != GachaType::Heart);
    EXPECT_FALSE(Shown(controller->GetGachaResultModal()));
    EXPECT_TRUE(results.empty());
    // The three balances are still those set in Build(): nothing was charged and nothing was paid
    // out.
    EXPECT_EQ(Currency().GetGoods(101), 5000);
    EXPECT_EQ(Currency().GetGoods(102), 500);
    EXPECT_EQ(Currency().GetGoods(103), 30);
}

// A bad cost stops the draws that are paid with it, so the coin tab keeps its advert draw while
// the heart tab loses both. A bad compensation stops both draws of its tab, since a drawn card may
// be a duplicate; the cost can still be read, so the large button goes on showing 1000 or 500
// while disabled.
INSTANTIATE_TEST_SUITE_P(
    Values, MainInterfaceBadTuningTest,
    ::testing::Values(
        BadDraw{"UnreadableCoinCost", "COIN_GACHA_COST", "1,000", "is not an integer", "coinButton", GachaType::Coin, "AD", true, "-"},
        BadDraw{"NegativeHeartCost", "HEART_GACHA_COST", "-5", "is -5, below zero", "heartButton", GachaType::Heart, "-", false, "-"},
        BadDraw{"UnreadableRubyCompensation", "DUPLICATE_GACHA_RUBY_REWARD", "two", "is not an integer", "coinButton",
                GachaType::Coin, "AD", false, "1000"},
        BadDraw{"NegativeHeartCompensation", "DUPLICATE_GACHA_HEART_REWARD", "-1", "is -1, below zero", "rubyButton",
                GachaType::Ruby, "AD", false, "500"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainInterfaceTest, OneModalAtATimeAndTheBackdropFollowsTheHubFlag) {
    Build();
    UIEvents::OnClickOptionButton();
    UIView* option = controller->GetModal(UIModalType::Option);
    UIView* shop = controller->GetModal(UIModalType::Shop);
    ASSERT_TRUE(option && shop);
    EXPECT_TRUE(Shown(option));
    // No close is requested in between: opening the shop is itself what closes the option modal,
    // and the layer behind them stays up.
    UIEvents::OnClickShopButton();
    EXPECT_FALSE(Shown(option));
    EXPECT_TRUE(option->Root()->HasClass(Parvell::UI::StyleClass::ModalCloseState));
    EXPECT_TRUE(Shown(shop));
    EXPECT_TRUE(Shown(controller->GetModalView()));

    // With the hub's flag off the backdrop closes nothing; with it on, everything.
    auto& backdrop = *controller->GetModalView()->Root()->Q("modalBackgroundButton");
    // The flag counts at the moment of the click. The same point is pressed with it off and with
    // it on, and the shop stays open in between.
    UIEvents::CanCloseModalByOutsideClick = false;
    Drag({30, 1880}, {30, 1880});
    EXPECT_TRUE(Shown(shop));
    UIEvents::CanCloseModalByOutsideClick = true;
    Click(backdrop);
    Drag({30, 1880}, {30, 1880});
    EXPECT_FALSE(Shown(shop));
    EXPECT_FALSE(Shown(controller->GetModalView()));
    EXPECT_TRUE(Shown(controller->GetMainView()));
}

TEST_F(MainInterfaceTest, AToastReplacesTheShownOneAndHidesTwoSecondsAfterTheLast) {
    Build();
    auto* toast = controller->GetToastView();
    UIEvents::OnShowToast("first");
    EXPECT_EQ(toast->Text()->Text(), "first");
    // Style() holds the values set on the element itself. They are optional, so reading them this
    // way relies on the toast having set them.
    EXPECT_EQ(*toast->Panel()->Style().Opacity(), 1.0f);
    Frames(60);
    UIEvents::OnShowToast("second");
    EXPECT_EQ(toast->Text()->Text(), "second");
    Frames(90);  // 2.5 s after the first, 1.5 s after the second
    EXPECT_EQ(*toast->Panel()->Style().Opacity(), 1.0f);
    // 40 more frames bring the second toast to 130, about 2.17 s, past its two seconds.
    Frames(40);
    EXPECT_EQ(*toast->Panel()->Style().Opacity(), 0.0f);
    // A hidden toast is not only transparent but also moved far to the left.
    EXPECT_EQ(toast->Panel()->Style().Left()->value, -1600.0f);
}

TEST_F(MainInterfaceTest, HeaderFollowsBalancesAndIgnoresOtherKeys) {
    Build();
    auto* header = Main().GetHeader();
    // Only the balance is changed; the label has to follow without the test asking for a redraw.
    Currency().SetGoods(102, 1500);
    EXPECT_EQ(header->RubyLabel()->Text(), "1.5k");
    Currency().SetGoods(103, 2000000);
    EXPECT_EQ(header->HeartLabel()->Text(), "2M");
    // A key whose number is none of the header's goods, with 7 as its value, must not end up in a
    // label: the coins still read 5k.
    header->OnNotify("Goods-999", std::any(std::int64_t{7}));
    EXPECT_EQ(header->CoinLabel()->Text(), "5k");
}

TEST_F(MainInterfaceTest, TheMiniGameSwitchesTheLayerAndBackReturns) {
    // The interface here has no mini-game panel for the run to start on.
    testsupport::ExpectLog expectNoPanel(engine::LogLevel::Error, "[HorseRushManager] no mini-game panel is assigned; the run cannot start");
    Build();
    UIEvents::OnSwitchMiniGameView();
    EXPECT_TRUE(Shown(controller->GetMiniGameView()));
    EXPECT_FALSE(Shown(controller->GetMainView()));
    EXPECT_TRUE(miniGame->ActiveSelf());
    // Entering the mini-game leaves the flag off, so a click outside a modal closes nothing there.
    EXPECT_FALSE(UIEvents::CanCloseModalByOutsideClick);
    UIEvents::OnSwitchMainView();
    EXPECT_TRUE(Shown(controller->GetMainView()));
    EXPECT_FALSE(Shown(controller->GetMiniGameView()));
    // The object that carries the mini-game is switched off with its view, not merely covered by
    // the main one.
    EXPECT_FALSE(miniGame->ActiveSelf());
}

}  // namespace

// The main screen's rates and store buttons read their addresses from the settings file, which
// the player can edit: only web addresses reach the browser. The rates page falls back to the one
// the back end serves; the recommended page has no fallback and says so.
TEST_F(MainInterfaceTest, TheLinkButtonsOpenOnlyWebAddresses) {
    Build();
    using Parvell::UI::WebPages;
    // The fallback for the rates page is built from this address: with /rates/en added it gives
    // the page expected below.
    engine::backend::App::SetServiceAddress("http://127.0.0.1:4321");
    struct Case {
        const char* button;
        const char* key;
        const char* stored;
        const char* opened;  // null: nothing opens and a toast says why
        const char* toast;
    };
    const Case cases[] = {
        {"probabilityButton", WebPages::GACHA_RATE_PAGE_URL_KEY, "https://pages.example/x", "https://pages.example/x", nullptr},
        {"probabilityButton", WebPages::GACHA_RATE_PAGE_URL_KEY, "file:///etc/passwd", "http://127.0.0.1:4321/rates/en", nullptr},
        {"probabilityButton", WebPages::GACHA_RATE_PAGE_URL_KEY, "", "http://127.0.0.1:4321/rates/en", nullptr},
        {"briskloButton", WebPages::STORE_PAGE_URL_KEY, "https://pages.example/y", "https://pages.example/y", nullptr},
        {"briskloButton", WebPages::STORE_PAGE_URL_KEY, "file:///etc/passwd", nullptr, WebPages::STORE_PAGE_UNSET_TEXT},
        {"briskloButton", WebPages::STORE_PAGE_URL_KEY, "", nullptr, WebPages::STORE_PAGE_UNSET_TEXT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.stored);
        engine::Settings::SetString(c.key, c.stored);
        // A known address is set before each click, so a click that opens nothing leaves
        // about:blank behind and not the page of the previous case.
        engine::Application::OpenURL("about:blank");
        toasts.clear();
        // An optional lets the expectation exist only in the cases that need it and still last
        // until the end of the loop body, past the click.
        std::optional<testsupport::ExpectLog> expectRefused;
        // rfind with position 0 can match only at the start, so this asks whether the stored value
        // begins with "file:".
        if (std::string(c.stored).rfind("file:", 0) == 0)
            expectRefused.emplace(engine::LogLevel::Warning, std::string("[WebPages] setting \"") + c.key + "\" is not a web address", 1);
        Click(MainElement(c.button));
        EXPECT_EQ(engine::Application::LastOpenedURL(), c.opened ? c.opened : "about:blank");
        // The whole list is compared, so a click that opens a page must also show no toast.
        EXPECT_EQ(toasts, c.toast ? std::vector<std::string>{Parvell::Util::Local::GetLocalizedUIString(c.toast)}
                                  : std::vector<std::string>{});
    }
    // The address is shared beyond this test, so the one set above is not left for the tests that
    // follow.
    engine::backend::App::SetServiceAddress("");
}

// The photo viewer and the unlock offer, over the shipped layouts.
#include <gtest/gtest.h>

#include "ModalScreenFixture.h"
#include "framework/manager/ObserverManager.h"
#include "game/data/DataManager.h"
#include "game/screens/modal/PictureModal.h"
#include "game/screens/modal/PurchaseModal.h"
#include "game/screens/views/AlbumView.h"
#include "support/LogCheck.h"

namespace screens_test {
namespace {

using Parvell::UI::PictureModal;
using Parvell::UI::PurchaseModal;

// Each test gets a started game with a fixed set of owned photos and one viewer built on the modal
// layout. A test moves the current album to 1001, picks a photo through Open, then reads the
// outcome from the game's selection and from the elements under the modal's root.
class PictureModalTest : public ModalScreenFixture {
protected:
    void SetUp() override {
        ModalScreenFixture::SetUp();
        // Set before StartGame, so the game starts with these photos owned. Paging in album 1001
        // reaches only 1, 2 and 3; 11 and 21 are there to show that it does not run on into other
        // photos.
        record.photoList = {1, 2, 3, 11, 21};
        StartGame();
        // The view is owned by the fixture's list of views, so this pointer is good until TearDown
        // clears that list.
        modal = &CreateModal<PictureModal>("pictureModal");
        top = modal->Root().Get();
    }
    // The photo is selected before Show, because the modal draws the selection when it is shown.
    // The layout pass comes last, so the bounds that tests read afterwards are current.
    void Open(int photoId, bool peek = false) {
        Game().SelectPhoto(1001, photoId, peek);
        modal->Show();
        panel.UpdateLayout();
    }
    int Selected() { return Game().SelectedPhoto()->ID; }

    PictureModal* modal = nullptr;
    Element* top = nullptr;
};

TEST_F(PictureModalTest, ShowsTheSelectedPhotoWithItsNumberTitleAndDescription) {
    engine::LocalizationTable csv("CSVLocalizationTable");
    // Key 1 is the title and key 2 the description. The title mixes curly and straight quotes, so
    // both kinds must be stripped to give "Summer day".
    csv.Set("1", "en", "\u201CSummer\u201D \"day\"");
    csv.Set("2", "en", "A \"quoted\" line");
    engine::Localization::AddTable(std::move(csv));
    while (Game().CurrentAlbum()->ID != 1001) Game().NextAlbum();
    Open(2);
    EXPECT_EQ(TextOf(*top, "titleLabel"), "Summer day");
    EXPECT_EQ(TextOf(*top, "descLabel"), "A \"quoted\" line") << "the description keeps its quotes";
    EXPECT_EQ(TextOf(*top, "numberLabel"), "No. 002");
    EXPECT_EQ(ImageOf(top->Q("modalBody")), "P/2");
    // The full-screen picture is itself the button that closes it, so it must carry the same image
    // as the modal body.
    EXPECT_EQ(ImageOf(top->Q("closeFullScreenButton")), "P/2");
    EXPECT_EQ(PictureModal::StripQuotes("No quotes"), "No quotes");
    // D3 is a least width, not a limit: 2 becomes "002", while 1234 keeps all four digits.
    EXPECT_EQ(Parvell::UI::ViewElements::Format("No. {0:D3}", {1234}), "No. 1234");
}

TEST_F(PictureModalTest, PagesThroughTheOwnedPhotosOfTheCurrentAlbumByButtonsAndSwipes) {
    while (Game().CurrentAlbum()->ID != 1001) Game().NextAlbum();
    Open(1);
    Click(*top, "nextButton");
    EXPECT_EQ(Selected(), 2);
    EXPECT_EQ(TextOf(*top, "numberLabel"), "No. 002");
    // The first press goes from 2 back to 1, the second from 1 past the start to 3.
    Click(*top, "prevButton");
    Click(*top, "prevButton");
    EXPECT_EQ(Selected(), 3) << "wraps round to the last owned photo";

    const engine::Rect body = top->Q("modalBody")->WorldBound();
    const engine::Vec2 from{body.x + body.w / 2, body.y + body.h / 2};
    // A swipe must pass fifty pixels to turn a page. To the left goes forward, so -51 wraps from 3
    // to 1; to the right goes back, so 51 wraps from 1 to 3.
    Swipe(from, 50);
    EXPECT_EQ(Selected(), 3) << "exactly fifty pixels turn nothing";
    Swipe(from, -51);
    EXPECT_EQ(Selected(), 1);
    Swipe(from, 51);
    EXPECT_EQ(Selected(), 3);
}

TEST_F(PictureModalTest, PeekModeHidesThePageButtonsAndIgnoresSwipesUntilAnOwnedPhotoIsShown) {
    while (Game().CurrentAlbum()->ID != 1001) Game().NextAlbum();
    // Photo 7 is not in the owned list, so it can only be looked at in peek mode.
    Open(7, true);
    EXPECT_FALSE(Displayed(top->Q("prevButton")));
    EXPECT_FALSE(Displayed(top->Q("nextButton")));
    // Three hundred pixels is far over the swipe threshold, so only peek mode can keep the
    // selection at 7.
    Swipe({540, 900}, -300);
    EXPECT_EQ(Selected(), 7);
    EXPECT_TRUE(Game().IsPeekMode());

    modal->Hide();
    // The same modal is shown again without peek, so Show has to bring the page buttons back as
    // well as hide them.
    Open(1);
    EXPECT_TRUE(Displayed(top->Q("prevButton")));
    EXPECT_TRUE(Displayed(top->Q("nextButton")));
}

TEST_F(PictureModalTest, FullScreenEndsOnItsPictureAndWithAnyHiding) {
    while (Game().CurrentAlbum()->ID != 1001) Game().NextAlbum();
    Open(1);
    EXPECT_FALSE(Displayed(top->Q("fullScreenPanel")));
    Click(*top, "openFullScreenButton");
    EXPECT_TRUE(Displayed(top->Q("fullScreenPanel")));
    Click(*top, "closeFullScreenButton");
    EXPECT_FALSE(Displayed(top->Q("fullScreenPanel")));

    Click(*top, "openFullScreenButton");
    // Hidden while the full-screen panel is still open, which must not carry over to the next
    // Show.
    modal->Hide();
    Open(1);
    EXPECT_FALSE(Displayed(top->Q("fullScreenPanel"))) << "reopened in the normal view";

    int closes = 0;
    listen(UIEvents::CloseAllModal, [&] { ++closes; });
    Click(*top, "closeButton");
    EXPECT_EQ(closes, 1);
}

// Puts the album page and the purchase modal side by side, so a test can see an unlock in one
// change the other. The close and picture events go into one list, which keeps their order.
class PurchaseModalTest : public ModalScreenFixture {
protected:
    // Changes the content before the game starts.
    virtual void EditContent() {}
    void SetUp() override {
        ModalScreenFixture::SetUp();
        // Runs before StartGame so that changed tuning values are in place when the game starts.
        // SetUp is called on the finished object, so an override in a derived fixture is the one
        // that runs.
        EditContent();
        engine::LocalizationTable csv("CSVLocalizationTable");
        csv.Set("1", "en", "\u201CAmy\u201D");
        csv.Set("2", "en", "Job");
        engine::Localization::AddTable(std::move(csv));
        StartGame();
        ListenUI();
        // The album page gets a document of its own, while the modal comes from the shared modal
        // document.
        albumRoot = &AddDocumentFile(kAlbumLayout);
        album = &Keep(Parvell::UI::UIView::Create<Parvell::UI::AlbumView>(albumRoot->Self()));
        modal = &CreateModal<PurchaseModal>("purchaseModal");
        top = modal->Root().Get();
        listen(UIEvents::CloseAllModal, [this] { events.push_back("close"); });
        listen(UIEvents::OpenPictureModal, [this] { events.push_back("picture"); });
        album->Show();
    }
    // Photos 15 and 16 are offered from album 1002, and never as a peek.
    void Open(int photoId) {
        Game().SelectPhoto(1002, photoId, false);
        modal->Show();
        panel.UpdateLayout();
    }

    Element* albumRoot = nullptr;
    Parvell::UI::AlbumView* album = nullptr;
    PurchaseModal* modal = nullptr;
    Element* top = nullptr;
    std::vector<std::string> events;
};

TEST_F(PurchaseModalTest, OffersAMissionOrFullCollectionPhotoWithItsPriceAndTheRubiesHeld) {
    Currency().AddGoods(102, 1500);
    Open(15);
    // The test text "free:{0}:{1}" shows both arguments in order; photo 16 below takes the other
    // text, "all:{0}", which has no count.
    EXPECT_EQ(TextOf(*top, "lockLabel"), "free:\u201CAmy\u201D:3") << "album name and the mission fever count";
    EXPECT_EQ(TextOf(*top, "costLabel"), "300");
    EXPECT_EQ(TextOf(*top, "rubyAmountLabel"), "1.5k");
    EXPECT_EQ(TextOf(*top, "titleLabel"), "\u201CAmy\u201D") << "the offer keeps the title's quotes";
    EXPECT_EQ(TextOf(*top, "numberLabel"), "No. 015");
    EXPECT_EQ(TextOf(*top, "purchaseButtonLabel"), "UNLOCK");
    EXPECT_EQ(ImageOf(top->Q("modalBody")), "P/15");

    modal->Hide();
    Open(16);
    EXPECT_EQ(TextOf(*top, "lockLabel"), "all:\u201CAmy\u201D");
    EXPECT_EQ(TextOf(*top, "costLabel"), "500");
    EXPECT_EQ(modal->UnlockCost(), 500);
}

TEST_F(PurchaseModalTest, TooFewRubiesAnswerWithTheRefusalAndChangeNothing) {
    // One ruby short of the price of 300.
    Currency().AddGoods(102, 299);
    Open(15);
    Click(*top, "purchaseButton");
    EXPECT_EQ(toasts, std::vector<std::string>{"NOT_ENOUGH_DIA"});
    EXPECT_TRUE(events.empty()) << "the modal stays open";
    EXPECT_EQ(Currency().GetGoods(102), 299);
    EXPECT_FALSE(Owned(15));
}

TEST_F(PurchaseModalTest, AnUnlockOpensTheViewerOnThePhotoAndRedrawsTheAlbumPage) {
    // Exactly the price, so the purchase must go through and leave 0.
    Currency().AddGoods(102, 300);
    // Fetched before the purchase and read again after it, so the redraw has to change this same
    // slot.
    const auto slot = album->RareCardButtons().at(1)->Button();  // photo 15
    ASSERT_TRUE(Displayed(slot->Q("lockPanel")));
    Open(15);
    Click(*top, "purchaseButton");
    // The order matters: closing all modals after opening the viewer would close the viewer too.
    EXPECT_EQ(events, (std::vector<std::string>{"close", "picture"}));
    EXPECT_TRUE(UIEvents::IsOpenModal);
    EXPECT_TRUE(Owned(15));
    EXPECT_EQ(Currency().GetGoods(102), 0);
    EXPECT_EQ(Game().SelectedPhoto()->ID, 15);
    EXPECT_FALSE(Game().IsPeekMode());
    EXPECT_FALSE(Displayed(slot->Q("lockPanel"))) << "the album page is redrawn at once";
    EXPECT_TRUE(toasts.empty()) << "the success message is not shown";
}

// A price that cannot be read, or is below zero, makes the unlock unavailable: never free, and
// never a credit of rubies.
struct BadPrice {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    // The end of the expected error line, after the name of the tuning value.
    const char* logged;
};

class PurchaseModalBadTuningTest : public PurchaseModalTest, public ::testing::WithParamInterface<BadPrice> {
protected:
    void EditContent() override { tuning["UNLOCK_MISSION_PHOTO_COST"] = GetParam().text; }
};

TEST_P(PurchaseModalBadTuningTest, ShowsADashAndTheUnlockIsUnavailable) {
    // More than any price here, so a refusal cannot come from a lack of rubies.
    Currency().AddGoods(102, 1000);
    testsupport::ExpectLog expectBad(engine::LogLevel::Error,
                                     std::string("tuning value UNLOCK_MISSION_PHOTO_COST ") + GetParam().logged);
    Open(15);
    EXPECT_EQ(TextOf(*top, "costLabel"), "-");
    EXPECT_FALSE(modal->UnlockCost());
    EXPECT_FALSE(top->Q<engine::ui::Button>("purchaseButton")->EnabledSelf());
    Click(*top, "purchaseButton");
    // Asked for directly, the unlock is refused as unavailable.
    const auto [ok, message] = Parvell::Manager::DataManager::Instance().PurchasePhoto(15);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, "PURCHASE_NOT_AVAILABLE");
    EXPECT_EQ(Currency().GetGoods(102), 1000);
    EXPECT_FALSE(Owned(15));
    EXPECT_TRUE(events.empty());

    // The full-collection photo keeps its own, readable price.
    modal->Hide();
    // Only the mission price was changed. The same modal must now enable the button that it
    // disabled for photo 15.
    Open(16);
    EXPECT_EQ(TextOf(*top, "costLabel"), "500");
    EXPECT_TRUE(top->Q<engine::ui::Button>("purchaseButton")->EnabledSelf());
}

INSTANTIATE_TEST_SUITE_P(Prices, PurchaseModalBadTuningTest,
                         ::testing::Values(BadPrice{"Unreadable", "300 rubies", "is not an integer"},
                                           BadPrice{"Negative", "-300", "is -300, below zero"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test

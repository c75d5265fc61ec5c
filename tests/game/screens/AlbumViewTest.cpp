/*
 * Drives the album screen through synthetic clicks and swipes and checks what it draws and which
 * requests it raises. Setup starts a game, builds the view over the loaded document and appends a
 * word to `events` whenever a picture, a purchase or the main view is asked for, so a test reads
 * the order of requests as a list of strings. The current album, the selected photo, the saved
 * settings and the UIEvents flags live outside the view, and the tests compare them with what the
 * slots show. Setup ends with a layout pass so that the slots have bounds before the first pointer
 * event.
 */
#include <gtest/gtest.h>

#include "ModalScreenFixture.h"
#include "framework/manager/ObserverManager.h"
#include "game/online/ads/AdManager.h"
#include "game/screens/views/AlbumView.h"

namespace screens_test {
namespace {

using Parvell::UI::AlbumView;
using Parvell::UI::UIView;

class AlbumViewTest : public ModalScreenFixture {
protected:
    void SetUp() override {
        ModalScreenFixture::SetUp();
        // The game comes first: the view shown below draws the current album, which has to exist
        // by then.
        StartGame();
        ListenUI();
        root = &AddDocumentFile(kAlbumLayout);
        view = &Keep(UIView::Create<AlbumView>(root->Self()));
        listen(UIEvents::OpenPictureModal, [this] { events.push_back("picture"); });
        listen(UIEvents::OpenPurchaseModal, [this] { events.push_back("purchase"); });
        listen(UIEvents::SwitchMainView, [this] { events.push_back("main"); });
        view->Show();
        panel.UpdateLayout();
    }
    int CurrentAlbum() { return Game().CurrentAlbum()->ID; }
    // at() throws for an index beyond the row, so a wrong slot number fails the test instead of
    // reading past the vector.
    ElementRef<Element> Slot(const std::vector<std::unique_ptr<Parvell::UI::PhotoButton>>& slots, std::size_t i) {
        return slots.at(i)->Button();
    }
    ElementRef<Element> LockOf(const ElementRef<Element>& slot) { return slot->Q("lockPanel"); }

    Element* root = nullptr;
    AlbumView* view = nullptr;
    std::vector<std::string> events;
};

TEST_F(AlbumViewTest, ShowsTheCurrentAlbumsPhotosOnTheSlotsOfTheirGrades) {
    // The picture IDs and slot counts below hold for album 1002 only, so the test stops here if
    // the game starts on another one.
    ASSERT_EQ(CurrentAlbum(), 1002);
    EXPECT_EQ(TextOf(*root, "albumNameLabel"), "Name (1/6)");
    ASSERT_EQ(view->CommonCardButtons().size(), 9u);
    ASSERT_EQ(view->UncommonCardButtons().size(), 6u);
    ASSERT_EQ(view->RareCardButtons().size(), 5u);
    ASSERT_EQ(view->EpicCardButtons().size(), 3u);

    // Album 1002: 11 (owned) and 12 common, 13 uncommon, 14 and 15 rare, 16 epic.
    struct Case {
        ElementRef<Element> slot;
        std::string image;
        bool locked;
    };
    // Photos fill the slots of their own grade from index 0: 14 and 15 are both rare and take rare
    // slots 0 and 1, while 16 starts again at epic slot 0.
    const Case cases[] = {{Slot(view->CommonCardButtons(), 0), "P/11", false},
                          {Slot(view->CommonCardButtons(), 1), "P/12", true},
                          {Slot(view->UncommonCardButtons(), 0), "P/13", true},
                          {Slot(view->RareCardButtons(), 0), "P/14", true},
                          {Slot(view->RareCardButtons(), 1), "P/15", true},
                          {Slot(view->EpicCardButtons(), 0), "P/16", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        EXPECT_EQ(ImageOf(c.slot), c.image);
        EXPECT_TRUE(Displayed(c.slot));
        EXPECT_EQ(Displayed(LockOf(c.slot)), c.locked);
    }
    // Slots the album has no photo for are not shown.
    EXPECT_FALSE(Displayed(Slot(view->CommonCardButtons(), 2)));
    EXPECT_FALSE(Displayed(Slot(view->EpicCardButtons(), 1)));
    // Captions of the peek button and of the slots that have an unlock caption.
    EXPECT_EQ(Parvell::UI::ViewElements::FirstLabel(LockOf(Slot(view->CommonCardButtons(), 1))->Q("adButton"))->Text(), "PEEK");
    // Rare slot 4 holds no photo of this album, yet its caption is set: the text does not depend
    // on a photo being there.
    EXPECT_EQ(TextOf(*Slot(view->RareCardButtons(), 4), "unlockLabel"), "UNLOCK");
}

// The unlock caption shows only on the locked photos whose tap opens the unlock modal.
TEST_F(AlbumViewTest, OnlyLockedUnlockablePhotosSayUnlock) {
    struct Case {
        ElementRef<Element> slot;
        const char* photo;
        bool caption;
    };
    const Case cases[] = {{Slot(view->CommonCardButtons(), 0), "11 owned default", false},
                          {Slot(view->CommonCardButtons(), 1), "12 locked gacha", false},
                          {Slot(view->UncommonCardButtons(), 0), "13 locked gacha", false},
                          {Slot(view->RareCardButtons(), 0), "14 locked gacha", false},
                          {Slot(view->RareCardButtons(), 1), "15 locked mission", true},
                          {Slot(view->EpicCardButtons(), 0), "16 locked full collection", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.photo);
        const auto caption = c.slot->Q("unlockLabel");
        ASSERT_TRUE(caption);
        // Both parts are needed. For the owned photo 11 the hidden lock panel is enough to mean no
        // caption; for photo 12 the lock panel shows, so the caption itself has to be hidden.
        EXPECT_EQ(Displayed(LockOf(c.slot)) && Displayed(caption), c.caption);
    }
}

TEST_F(AlbumViewTest, PageButtonsWrapRoundAndRedrawWithTheNewAlbum) {
    Click(*root, "nextButton");
    EXPECT_EQ(CurrentAlbum(), 1003);
    EXPECT_EQ(TextOf(*root, "albumNameLabel"), "Name (1/10)");
    // Album 1003 fills all nine common slots; a rare slot it does not use is hidden again.
    EXPECT_EQ(ImageOf(Slot(view->CommonCardButtons(), 8)), "P/30");
    EXPECT_EQ(ImageOf(Slot(view->RareCardButtons(), 0)), "P/22");
    EXPECT_FALSE(Displayed(Slot(view->RareCardButtons(), 1)));

    // 1003 is followed by 1001, and one step back from 1001 returns to 1003, so the pages wrap in
    // both directions.
    Click(*root, "nextButton");
    EXPECT_EQ(CurrentAlbum(), 1001);
    EXPECT_EQ(TextOf(*root, "albumNameLabel"), "Name (1/8)");
    Click(*root, "prevButton");
    EXPECT_EQ(CurrentAlbum(), 1003);
    // The page turn is saved as well. The fallback 0 matches no album, so a missing entry fails
    // the check.
    EXPECT_EQ(engine::Settings::GetInt("CurrentAlbum", 0), 1003);
}

TEST_F(AlbumViewTest, OnlyASwipeBeyondFiftyPixelsTurnsThePage) {
    struct Case {
        float dx, dy;
        int album;
    };
    // From album 1002: right = previous (1001), left = next (1003).
    const Case cases[] = {{50, 0, 1002}, {-50, 400, 1002}, {51, 0, 1001}, {-51, 0, 1003}, {-200, 300, 1003}};
    // The horizontal distance alone decides: 50 stays and 51 turns, a vertical 400 does not help a
    // horizontal 50, and a vertical 300 does not cancel a horizontal 200. Each case goes back to
    // album 1002 first, because the one before may have turned the page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        while (CurrentAlbum() != 1002) Game().NextAlbum();
        Swipe({540, 1500}, c.dx, c.dy);
        EXPECT_EQ(CurrentAlbum(), c.album);
    }
    EXPECT_TRUE(events.empty()) << "a swipe over the slots opens nothing";
}

TEST_F(AlbumViewTest, ASlotClickSelectsThePhotoThenOpensWhatItsLockAllows) {
    Click(Slot(view->CommonCardButtons(), 0));  // owned
    EXPECT_EQ(Game().SelectedPhoto()->ID, 11);
    // The peek raises the same "picture" request, so this flag is what tells a normal opening from
    // a peek.
    EXPECT_FALSE(Game().IsPeekMode());
    EXPECT_EQ(events, std::vector<std::string>{"picture"});
    EXPECT_TRUE(UIEvents::IsOpenModal);

    events.clear();
    Click(Slot(view->RareCardButtons(), 1));  // locked mission photo
    EXPECT_EQ(Game().SelectedPhoto()->ID, 15);
    EXPECT_EQ(events, std::vector<std::string>{"purchase"});
    Click(Slot(view->EpicCardButtons(), 0));  // locked full-collection photo
    EXPECT_EQ(Game().SelectedPhoto()->ID, 16);
    // The list still holds the request made for photo 15, so this click brings it to two.
    EXPECT_EQ(events, (std::vector<std::string>{"purchase", "purchase"}));

    events.clear();
    // A gacha photo raises no request at all; the toast is the only answer to the click.
    Click(Slot(view->CommonCardButtons(), 1));  // locked gacha photo
    EXPECT_EQ(Game().SelectedPhoto()->ID, 12) << "selected even though it cannot be opened";
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(toasts, std::vector<std::string>{"GET_PHOTO_FROM_GACHA"});
}

TEST_F(AlbumViewTest, PeekShowsTheLockedPhotoAfterTheAdvertWithoutTheSlotsOwnClick) {
    // The advert manager has to be in the scene before the peek is clicked; the two frames let it
    // start.
    Parvell::Core::Ads::AdManager::CreateInScene({Parvell::Core::Ads::AdType::Dummy});
    Frames(2);
    const auto slot = Slot(view->CommonCardButtons(), 1);
    // The peek button lies inside the slot's lock panel. Should the click also reach the slot, the
    // gacha toast for photo 12 would give it away.
    Click(LockOf(slot)->Q("adButton"));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(toasts.empty()) << "neither the slot's toast nor a refusal";
    // 130 frames at 60 a second are about 2.17 s, so the advert is over with ten frames to spare.
    Frames(60 * 2 + 10);  // the simulated advert plays for two seconds
    EXPECT_EQ(events, std::vector<std::string>{"picture"});
    EXPECT_EQ(Game().SelectedPhoto()->ID, 12);
    EXPECT_TRUE(Game().IsPeekMode());
    EXPECT_EQ(Game().CurrentAlbum()->ID, 1002);
    EXPECT_FALSE(Owned(12)) << "a peek unlocks nothing";
}

TEST_F(AlbumViewTest, TheAlbumNoticeRedrawsAndTheCloseButtonReturnsToTheMainView) {
    Collection().IncreaseQuantity(12, 1);
    EXPECT_TRUE(Displayed(LockOf(Slot(view->CommonCardButtons(), 1)))) << "not redrawn before the notice";
    // The view redraws on the notice that carries its name. The photo added above then loses its
    // lock, and the count goes from 1/6 to 2/6.
    Parvell::Manager::ObserverManager::Instance().Notify("AlbumView");
    EXPECT_FALSE(Displayed(LockOf(Slot(view->CommonCardButtons(), 1))));
    EXPECT_EQ(TextOf(*root, "albumNameLabel"), "Name (2/6)");

    // Set to false first, so that the last check proves that closing turns the flag on and not
    // that it was on all along.
    UIEvents::CanCloseModalByOutsideClick = false;
    Click(*root, "closeButton");
    EXPECT_EQ(events, std::vector<std::string>{"main"});
    EXPECT_TRUE(UIEvents::CanCloseModalByOutsideClick);
}

}  // namespace
}  // namespace screens_test

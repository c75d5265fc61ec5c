// Every view and modal of the main screen, one after another, in the headless game at the
// phone's full 1080 x 1920: each is opened through its real button (or the interface hub where
// it needs a precondition first) and saved as a picture under the build folder's gallery/, so
// the looks can be judged by eye. The test checks only that each screen opened.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIView.h"
#include "game/core/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/data/GameManager.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/controller/MainUIController.h"
#include "game/screens/modal/GachaResultModal.h"
#include "game/screens/views/MainView.h"
#include "game/screens/views/LoadingView.h"
#include "game/screens/views/MiniGameView.h"
#include "game/screens/views/ModalView.h"
#include "game/screens/views/ToastView.h"
#include "support/WholeGameFixture.h"

namespace {

namespace fs = std::filesystem;
using Parvell::UI::UIModalType;
using Parvell::UI::UIView;
using Parvell::UI::Event::UIEvents;

// Next to the test programs' folder: build/<preset>/gallery.
fs::path GalleryFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::temp_directory_path() / "lumaro-gallery";
    return exe.parent_path().parent_path() / "gallery";
}

class ScreensGalleryTest : public testsupport::WholeGameFixture {
protected:
    void SetUp() override {
        WholeGameFixture::SetUp();
        engine::Random::InitState(7);
        gallery = GalleryFolder();
        fs::create_directories(gallery);
    }

    // Long frames keep the run short: every picture is of a settled screen, so nothing here
    // needs the finer frame clock except the taps.
    static constexpr float kLongFrame = 0.1f;

    bool FramesUntil(const std::function<bool()>& done, int limit = 3000) {
        return WholeGameFixture::FramesUntil(*engine_, done, limit, kLongFrame);
    }
    void Frames(int n) { WholeGameFixture::Frames(*engine_, n, kLongFrame); }
    // Taps the middle of an element of the interface.
    void Tap(const engine::ui::ElementRef<engine::ui::Element>& element) {
        ASSERT_TRUE(element);
        TapElement(*engine_, *element);
    }
    // Lets the transitions settle, then saves the next frame.
    void Shot(const std::string& name) {
        Frames(5);
        const fs::path path = gallery / (name + ".png");
        fs::remove(path);
        engine_->Run(1, path.string());
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    // The style pass that shows a view runs in the next frame.
    bool Opens(const UIView* modal) {
        return FramesUntil([&] { return ModalOpen(modal); }, 10);
    }
    bool Shows(const UIView* view) {
        return FramesUntil([&] { return Open(view); }, 10);
    }
    static bool Open(const UIView* view) { return view && UIView::IsElementActive(view->Root()); }
    static bool ModalOpen(const UIView* modal) {
        return Open(modal) && !modal->Root()->HasClass("modal-close-state");
    }

    fs::path gallery;
};

TEST_F(ScreensGalleryTest, OpensEveryScreenAndSavesAPictureOfIt) {
    ASSERT_NO_FATAL_FAILURE(StartGame(1080, 1920));
    ASSERT_NO_FATAL_FAILURE(ReachStartPanel());
    Shot("TitleScene");
    ASSERT_NO_FATAL_FAILURE(EnterMainView({540, 1400}, kLongFrame));
    Parvell::UI::MainView* view = controller->GetMainView();
    auto* c = controller.Get();
    auto root = view->Root();
    auto button = [&](const char* name) { return root->Q<engine::ui::Button>(name); };
    Frames(10);
    ASSERT_TRUE(Open(view));
    Shot("MainView");

    // Every tab of the gacha panel.
    Tap(button("rubyButton"));
    EXPECT_TRUE(button("rubyButton")->HasClass("button-selected"));
    Shot("MainViewRubyTab");
    Tap(button("heartButton"));
    Shot("MainViewHeartTab");
    Tap(button("coinButton"));

    // Ten photos drawn: the result modal, and photos to show in the album.
    Tap(view->MaxGachaButton()->Element());
    ASSERT_TRUE(FramesUntil([&] { return ModalOpen(c->GetGachaResultModal()); }, 20));
    Frames(12);
    Shot("GachaResultModal");
    Tap(c->GetGachaResultModal()->Root()->Q<engine::ui::Button>("checkButton"));
    ASSERT_TRUE(FramesUntil([&] { return !UIView::IsElementActive(c->GetModalView()->Root()); }, 60));

    Tap(button("optionButton"));
    ASSERT_TRUE(Opens(c->GetModal(UIModalType::Option)));
    Shot("OptionModal");
    UIEvents::OnCloseAllModals();

    Tap(button("shopButton"));
    UIView* shop = c->GetModal(UIModalType::Shop);
    ASSERT_TRUE(Opens(shop));
    Shot("ShopModal");
    Tap(shop->Root()->Q<engine::ui::Button>("productTabButton"));
    EXPECT_TRUE(UIView::IsElementActive(shop->Root()->Q("productPanel")));
    Shot("ShopModalProducts");
    // A refused exchange shows a toast over the shop.
    Tap(shop->Root()->Q<engine::ui::Button>("heart100ChangeButton"));
    EXPECT_TRUE(Shows(c->GetToastView()));
    Frames(5);
    Shot("Toast");
    UIEvents::OnCloseAllModals();
    auto toastPanel = c->GetToastView()->Root()->Q("toastPanel");
    ASSERT_TRUE(FramesUntil([&] { return toastPanel->Resolved().Opacity() == 0; }, 100));

    Tap(button("openProfileButton"));
    ASSERT_TRUE(Opens(c->GetModal(UIModalType::Profile)));
    Shot("ProfileModal");
    UIEvents::OnCloseAllModals();

    Tap(button("miniGameButton"));
    ASSERT_TRUE(Opens(c->GetModal(UIModalType::MiniGameSelect)));
    Shot("MiniGameSelectModal");
    UIEvents::OnCloseAllModals();

    // The result of a run with a mission photo.
    UIEvents::OnOpenMiniGameResultModal(1200, 35, 4, -1);
    ASSERT_TRUE(Opens(c->GetModal(UIModalType::MiniGameResult)));
    Shot("MiniGameResultModal");
    UIEvents::OnCloseAllModals();

    UIEvents::OnShowLoading();
    EXPECT_TRUE(Shows(c->GetLoadingView()));
    Shot("Loading");
    UIEvents::OnHideLoading();

    Tap(button("albumButton"));
    UIView* album = c->GetAlbumView();
    ASSERT_TRUE(Shows(album));
    Shot("AlbumView");

    // An owned photo opens the picture modal; a locked mission photo the unlock modal.
    auto& game = Parvell::Manager::GameManager::Instance();
    engine::ui::ElementRef<engine::ui::Button> owned;
    for (const char* grade : {"commonCard", "uncommonCard", "rareCard", "epicCard"})
        for (auto& slot : album->Root()->QueryAll<engine::ui::Button>(grade)) {
            if (owned || !UIView::IsElementActive(slot)) continue;
            auto lock = slot->Q("lockPanel");
            if (!(lock && UIView::IsElementActive(lock))) owned = slot;
        }
    ASSERT_TRUE(owned) << "the ten draws gave no photo of the album shown";
    Tap(owned);
    ASSERT_TRUE(Opens(c->GetModal(UIModalType::Picture)));
    Shot("PictureModal");
    auto fullScreen = c->GetModal(UIModalType::Picture)->Root()->Q("fullScreenPanel");
    Tap(c->GetModal(UIModalType::Picture)->Root()->Q("openFullScreenButton"));
    EXPECT_TRUE(UIView::IsElementActive(fullScreen));
    Shot("PictureFullScreen");
    Tap(fullScreen->Q("closeFullScreenButton"));
    EXPECT_FALSE(UIView::IsElementActive(fullScreen));
    UIEvents::OnCloseAllModals();

    const auto missionPhoto = Parvell::Manager::DataManager::Instance().GetPhotoData(100122);
    ASSERT_TRUE(missionPhoto);
    game.SelectPhoto(missionPhoto->AlbumID, missionPhoto->ID, false);
    UIEvents::OnOpenPurchaseModal();
    ASSERT_TRUE(Opens(c->GetModal(UIModalType::Purchase)));
    Shot("PurchaseModal");
    UIEvents::OnCloseAllModals();
    UIEvents::OnClickSwitchMainView();
    ASSERT_TRUE(Shows(view));

    // The mini-game, with its rules shown on the first run.
    UIEvents::OnSwitchMiniGameView();
    ASSERT_TRUE(FramesUntil([&] { return Open(c->GetMiniGameView()); }, 30));
    auto rules = c->GetMiniGameView()->Root()->Q("minigameTutorialModal");
    EXPECT_TRUE(UIView::IsElementActive(rules));
    Shot("MiniGameTutorialModal");
    Tap(rules->Q<engine::ui::Button>("closeButton"));
    EXPECT_FALSE(UIView::IsElementActive(rules));
    Shot("MiniGameView");
}

}  // namespace

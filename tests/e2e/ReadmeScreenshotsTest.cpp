// The README's screenshots, as a player a few days in sees the game: her record (some photos of
// two albums, her balances as play leaves them), the main view, a draw of ten and the album
// page, in English at 1080 x 1920, saved under the build folder's gallery/readme/ (for
// scripts/screenshots). The header shows her balances in full.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Localization.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIView.h"
#include "game/data/CurrencyManager.h"
#include "game/screens/components/GachaButton.h"
#include "game/screens/controller/MainUIController.h"
#include "game/screens/modal/GachaResultModal.h"
#include "game/screens/views/MainView.h"
#include "game/screens/views/ModalView.h"
#include "support/WholeGameFixture.h"

namespace {

namespace fs = std::filesystem;
using Parvell::UI::UIView;

class ReadmeScreenshotsTest : public testsupport::WholeGameFixture {
protected:
    void SetUp() override {
        WholeGameFixture::SetUp();
        engine::Localization::SetDeviceLocaleOverride("en");
    }
    void TearDown() override {
        WholeGameFixture::TearDown();
        engine::Localization::SetDeviceLocaleOverride(std::nullopt);
    }
    static fs::path Gallery() {
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return (ec ? fs::temp_directory_path() / "lumaro-gallery" : exe.parent_path().parent_path() / "gallery") / "readme";
    }
    void Save(const std::string& name) {
        Frames(*engine_, 12, 0.1f);
        const fs::path picture = Gallery() / (name + ".png");
        engine_->Run(1, picture.string());
        EXPECT_TRUE(fs::exists(picture)) << picture;
    }
    bool Until(const std::function<bool()>& done, int limit = 200) { return FramesUntil(*engine_, done, limit, 0.1f); }
};

TEST_F(ReadmeScreenshotsTest, APlayerAFewDaysIn) {
    fs::create_directories(Gallery());
    // Her record: the albums' first photos, a handful more of the first two albums, and what a
    // few days of play and draws leave of her balances.
    std::ifstream in(kSource / "assets/Data/NewPlayer.json");
    auto player = nlohmann::json::parse(in);
    for (int id : {100102, 100104, 100107, 100110, 100113, 100203, 100205}) player["photoList"].push_back(id);
    player["currency"] = {{"101", 12850}, {"102", 640}, {"103", 37}};
    const fs::path record = dir / "player.json";
    std::ofstream(record) << player.dump(2);
    engine::Random::InitState(11);
    ASSERT_NO_FATAL_FAILURE(StartGame(1080, 1920, record));
    ASSERT_NO_FATAL_FAILURE(ReachStartPanel());
    ASSERT_NO_FATAL_FAILURE(EnterMainView({540, 1500}));
    auto* view = controller->GetMainView();
    Frames(*engine_, 10, 0.1f);
    Save("MainView");
    EXPECT_EQ(Parvell::Manager::CurrencyManager::Instance().GetGoods(101), 12850);

    TapElement(*engine_, *view->MaxGachaButton()->Element());
    ASSERT_TRUE(Until([&] {
        const UIView* modal = controller->GetGachaResultModal();
        return modal && UIView::IsElementActive(modal->Root()) && !modal->Root()->HasClass("modal-close-state");
    }));
    Save("GachaResultModal");
    TapElement(*engine_, *controller->GetGachaResultModal()->Root()->Q<engine::ui::Button>("checkButton"));
    ASSERT_TRUE(Until([&] { return !UIView::IsElementActive(controller->GetModalView()->Root()); }));

    TapElement(*engine_, *view->Root()->Q<engine::ui::Button>("albumButton"));
    ASSERT_TRUE(Until([&] { return controller->GetAlbumView() && UIView::IsElementActive(controller->GetAlbumView()->Root()); }));
    Save("AlbumView");
}

}  // namespace

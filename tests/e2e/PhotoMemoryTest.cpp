// A player who owns every photo: the main screen holds the pixels of the one photo it shows,
// not of all 115 (425 MB at full size), and turning the album's pages keeps the decoded photos
// within the picture budget while every page still shows its thumbnails.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "game/core/UIEvents.h"
#include "game/data/GameManager.h"
#include "support/WholeGameFixture.h"

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kMb = 1 << 20;

class PhotoMemoryTest : public testsupport::WholeGameFixture {
protected:
    fs::path PlayerOwningEverything() {
        nlohmann::json player = nlohmann::json::parse(std::ifstream(kSource / "assets/Data/NewPlayer.json"));
        player["photoList"] = nlohmann::json::array();
        for (const auto& file : fs::directory_iterator(kSource / "assets/Data/Photo")) {
            player["photoList"].push_back(nlohmann::json::parse(std::ifstream(file.path()))["ID"]);
            ++photos;
        }
        const fs::path path = dir / "player.json";
        std::ofstream(path) << player.dump(2);
        return path;
    }
    int photos = 0;
};

TEST_F(PhotoMemoryTest, EveryPhotoOwnedStaysWithinThePictureBudget) {
    ASSERT_NO_FATAL_FAILURE(StartGame(540, 960, PlayerOwningEverything()));
    ASSERT_GE(photos, 100);
    engine::Engine& eng = *engine_;
    eng.Settings().SetInt(Parvell::Manager::GameManager::MINIGAME_BUTTON_TUTORIAL_KEY, 1);
    ASSERT_NO_FATAL_FAILURE(ReachStartPanel());
    ASSERT_NO_FATAL_FAILURE(EnterMainView({270, 700}));
    Frames(eng, 30);
    const engine::PictureMemory main = eng.GetRenderer().Pictures();
    // One photo on screen and the title's full-size backdrop (8 MB), not every owned photo
    // (over 400 MB).
    EXPECT_LT(main.peakBytes, 64 * kMb) << "one photo on screen, not every owned one: " << main.peakBytes / kMb << " MB";

    Parvell::UI::Event::UIEvents::OnSwitchAlbumView();
    Frames(eng, 10);
    auto next = controller->GetAlbumView()->Root()->Q("nextButton");
    ASSERT_TRUE(next);
    for (int page = 0; page < 10; ++page) {
        TapElement(eng, *next);
        Frames(eng, 5);
        EXPECT_EQ(eng.GetRenderer().Pictures().pending, 0) << "each page's thumbnails were all drawn, page " << page;
    }
    const engine::PictureMemory album = eng.GetRenderer().Pictures();
    EXPECT_LT(album.peakBytes, eng.Options().pictureBudgetBytes + 48 * kMb) << album.peakBytes / kMb << " MB";
}

}  // namespace

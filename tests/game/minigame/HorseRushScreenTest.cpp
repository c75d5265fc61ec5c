// The mini-game screen as built for the main scene: its art is shipped and it draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/loop/Engine.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Image.h"
#include "game/minigame/BubbleCard.h"
#include "game/minigame/HorseRushPanel.h"
#include "game/minigame/HorseRushPanelBuilder.h"
#include "game/minigame/InfiniteBackground.h"

namespace {

// Builds the mini-game screen with its real art and checks that the named images exist and that
// something recognisable is drawn. Each test creates its own engine, builds and activates the
// panel, and steps frames by hand. The fixed seed makes the dealt cards repeatable, and the
// resource root is pointed at the source tree for the test and put back afterwards.
class HorseRushScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(3);
        engine::Resources::SetRoot(std::string(LUMARO_SOURCE_DIR) + "/assets");
    }
    void TearDown() override { engine::Resources::ResetRoot(); }
};

TEST_F(HorseRushScreenTest, EveryImageTheScreenNamesIsShipped) {
    // Declared before the objects, so the engine is destroyed after them.
    engine::Engine eng{engine::EngineOptions{}};
    auto objects = BuildHorseRushPanel({});
    objects.panelObject->SetActive(true);
    eng.Step(1.0f / 60);
    int images = 0;
    for (auto& graphic : objects.canvas->GraphicsInDrawOrder()) {
        auto image = graphic.Cast<engine::widget::Image>();
        // Graphics that are not images, and images without a sprite, have no file to look for.
        if (!image || image->Sprite().empty()) continue;
        ++images;
        EXPECT_TRUE(engine::Resources::HasImage(image->Sprite())) << image->Sprite();
    }
    // Keeps the loop from passing on an empty or nearly empty draw list.
    EXPECT_GT(images, 30);
    // The cards on screen are dealt at random and need not show every face, so all five are looked
    // up by name.
    for (const char* face : {BubbleCard::CARROT, BubbleCard::GOLD_CARROT, BubbleCard::STONE, BubbleCard::SKULL, BubbleCard::FEVER})
        EXPECT_TRUE(engine::Resources::HasImage(std::string(BubbleCard::IMAGE_PATH) + face)) << face;
    EXPECT_TRUE(engine::Resources::HasImage(HorseRushPanel::NORMAL_BG_PATH));
    EXPECT_TRUE(engine::Resources::HasImage(HorseRushPanel::FEVER_BG_PATH));
    EXPECT_EQ(objects.panel->GetParts().bubbleCardList.size(), 12u);
    EXPECT_TRUE(objects.scenery->isScrolling);
}

TEST_F(HorseRushScreenTest, TheScreenDrawsOffScreen) {
    engine::EngineOptions options;
    options.render = engine::RenderMode::Offscreen;
    options.width = 540;
    options.height = 960;
    engine::Engine eng{options};
    auto objects = BuildHorseRushPanel({});
    objects.panelObject->SetActive(true);
    // A third of a second of frames before the picture is read.
    for (int i = 0; i < 20; ++i) eng.Step(1.0f / 60);
    int w = 0, h = 0;
    const auto pixels = eng.GetRenderer().ReadPixels(w, h);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    // The front card's carrot half is orange or gold somewhere around the lower middle.
    int warm = 0;
    for (int y = 500; y < 700; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes per pixel, row after row: x 10 in row 500 starts at byte (500 * 540 + 10)
            // * 4 = 1080040.
            const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            // Strong red, middling green and little blue: 255, 165, 0 counts, while white fails on
            // both green and blue.
            warm += p[0] > 200 && p[1] > 90 && p[1] < 220 && p[2] < 90;
        }
    EXPECT_GT(warm, 100);
    // The picture is written only when the variable is set; otherwise getenv returns null and no
    // file appears.
    if (const char* shot = std::getenv("LUMARO_MINIGAME_SHOT")) eng.GetRenderer().SavePNG(shot);
}

}  // namespace

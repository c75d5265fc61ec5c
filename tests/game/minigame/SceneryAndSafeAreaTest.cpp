// The mini-game's scrolling scenery and its safe-area frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/RectTransform.h"
#include "game/minigame/InfiniteBackground.h"
#include "game/minigame/SafeArea.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::widget::RectTransform;

class InfiniteBackgroundTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::widget::Canvas>();
        auto object = GameObject::Create("Scenery", canvas);
        object->AddComponent<RectTransform>();
        clouds = Layer("Cloud", 1000);
        mountains = Layer("Mountain", 700);  // only the cloud width counts
        tiles = Layer("Tile", 1000);
        scenery = object->AddComponent<InfiniteBackground>();
        scenery->SetLayers(clouds, mountains, tiles);
    }
    InfiniteBackground::Pieces Layer(const std::string& name, float width) {
        InfiniteBackground::Pieces pieces;
        for (int i = 0; i < 3; ++i) {
            auto rect = GameObject::Create(name + std::to_string(i), canvas)->AddComponent<RectTransform>();
            rect->SetAnchors({0, 0}, {0, 0});
            rect->SetSizeDelta({width, 100});
            rect->SetAnchoredPosition({-77, 40.0f * i});
            pieces.push_back(rect);
        }
        return pieces;
    }
    static float X(const Ref<RectTransform>& r) { return r->AnchoredPosition().x; }

    Ref<GameObject> canvas;
    InfiniteBackground::Pieces clouds, mountains, tiles;
    Ref<InfiniteBackground> scenery;
};

TEST_F(InfiniteBackgroundTest, PiecesLineUpAndStandStillUntilTheSceneStartsTheScroll) {
    Frames(30);
    EXPECT_FLOAT_EQ(scenery->backgroundWidth, 1000);
    for (const auto* layer : {&clouds, &mountains, &tiles}) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_FLOAT_EQ(X((*layer)[i]), 1000.0f * i);
            EXPECT_FLOAT_EQ((*layer)[i]->AnchoredPosition().y, 40.0f * i);  // the vertical place stays
        }
    }
}

TEST_F(InfiniteBackgroundTest, APieceLeavingOnTheLeftGoesBehindTheRightmostWithAnOverlap) {
    Frames(1);
    scenery->StartScroll();
    // 200 units a second: the first piece reaches -1000 after about 5 s (300 frames of 1/60 s).
    int frames = 0;
    while (X(clouds[0]) > -1000 + 200.0f / 60 && frames < 400) {
        Frames(1);
        ++frames;
    }
    const float third = X(clouds[2]);  // the rightmost piece before the frame of the wrap
    Frames(1);
    EXPECT_NEAR(frames + 1, 300, 1);
    // It now stands 995 units right of where the rightmost piece stood when it wrapped; that
    // piece, later in the layer, moved on afterwards in the same pass.
    const float m = 200.0f / 60;
    EXPECT_NEAR(X(clouds[0]), third + 1000 - 5, 0.01f);
    EXPECT_NEAR(X(clouds[2]), third - m, 0.01f);
    EXPECT_NEAR(X(tiles[0]), X(clouds[0]), 0.01f);
    EXPECT_NEAR(X(mountains[0]), X(clouds[0]), 0.01f);  // every layer moves by the cloud width
    // Running on, the pieces keep cycling without a gap wider than a piece.
    Frames(60 * 23);
    for (const auto* layer : {&clouds, &mountains, &tiles}) {
        std::vector<float> xs;
        for (const auto& p : *layer) xs.push_back(X(p));
        std::sort(xs.begin(), xs.end());
        EXPECT_GT(xs.front(), -1000.0f);
        EXPECT_LE(xs[1] - xs[0], 1000.0f);
        EXPECT_LE(xs[2] - xs[1], 1000.0f);
    }
}

// A layer of one piece wraps from where the piece stands after this frame's move.
TEST_F(InfiniteBackgroundTest, ALonePieceWrapsFromItsMovedPlace) {
    auto object = GameObject::Create("LoneScenery", canvas);
    object->AddComponent<RectTransform>();
    auto lone = [&](const std::string& name) {
        auto rect = GameObject::Create(name, canvas)->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta({1000, 100});
        return InfiniteBackground::Pieces{rect};
    };
    const auto cloud = lone("LoneCloud"), mountain = lone("LoneMountain"), tile = lone("LoneTile");
    auto single = object->AddComponent<InfiniteBackground>();
    single->SetLayers(cloud, mountain, tile);
    Frames(1);
    single->FastScroll();
    constexpr float kFrame = 1.0f / 64;  // 31.25 units a frame at 2000 units a second
    int wraps = 0;
    for (int i = 0; i < 200 && wraps < 3; ++i) {
        const float before = X(cloud[0]);
        Frames(1, kFrame);
        if (X(cloud[0]) <= before) continue;
        ++wraps;
        SCOPED_TRACE(wraps);
        EXPECT_FLOAT_EQ(X(cloud[0]), before - 31.25f + 1000 - 5);
        EXPECT_FLOAT_EQ(X(tile[0]), X(cloud[0]));
        EXPECT_FLOAT_EQ(X(mountain[0]), X(cloud[0]));
    }
    EXPECT_EQ(wraps, 3);
}

TEST_F(InfiniteBackgroundTest, FastScrollStopAndRestart) {
    Frames(1);
    scenery->StartScroll();
    Frames(60);
    const float slow = X(clouds[1]);
    EXPECT_NEAR(slow, 800.0f, 0.1f);
    scenery->FastScroll();
    EXPECT_FLOAT_EQ(scenery->scrollSpeed, 2000);
    Frames(6);  // 0.1 s at ten times the speed
    EXPECT_NEAR(X(clouds[1]), slow - 200.0f, 0.1f);
    scenery->StopScroll();
    const float stopped = X(clouds[1]);
    Frames(60);
    EXPECT_FLOAT_EQ(X(clouds[1]), stopped);
    EXPECT_FLOAT_EQ(scenery->scrollSpeed, 2000);  // the speed stays
    scenery->StartScroll();
    EXPECT_FLOAT_EQ(scenery->scrollSpeed, 200);
}

class SafeAreaTest : public testsupport::EngineTest {};

TEST_F(SafeAreaTest, AnchorsFromTheSafeArea) {
    const struct {
        engine::Rect area;
        float w, h;
        engine::Vec2 min, max;
    } cases[] = {
        {{0, 0, 1080, 2400}, 1080, 2400, {0, 0}, {1, 1}},                           // whole screen
        {{0, 0, 1080, 2300}, 1080, 2400, {0, 100.0f / 2400}, {1, 1}},               // 100 px kept free at the bottom
        {{0, 90, 1080, 2310}, 1080, 2400, {0, 0}, {1, 2310.0f / 2400}},             // a notch at the top
        {{120, 0, 840, 1920}, 1080, 1920, {120.0f / 1080, 0}, {960.0f / 1080, 1}},  // rounded sides
        {{0, 0, 0, 0}, 0, 0, {0, 0}, {1, 1}},                                       // no screen
    };
    for (const auto& c : cases) {
        engine::Vec2 min, max;
        SafeArea::AnchorsFor(c.area, c.w, c.h, min, max);
        EXPECT_NEAR(min.x, c.min.x, 1e-6f);
        EXPECT_NEAR(min.y, c.min.y, 1e-6f);
        EXPECT_NEAR(max.x, c.max.x, 1e-6f);
        EXPECT_NEAR(max.y, c.max.y, 1e-6f);
    }
}

TEST_F(SafeAreaTest, FollowsTheSafeAreaWhenItChanges) {
    engine::Screen::SetSize(1080, 2400);
    engine::Screen::SetSafeArea({0, 0, 1080, 2300});
    auto canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::widget::Canvas>();
    auto object = GameObject::Create("Safe", canvas);
    auto rect = object->AddComponent<RectTransform>();
    auto safe = object->AddComponent<SafeArea>();
    Frames(1);
    EXPECT_NEAR(rect->AnchorMin().y, 100.0f / 2400, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().y, 1.0f, 1e-6f);
    // The device turns: the safe area moves to the sides.
    engine::Screen::SetSize(2400, 1080);
    engine::Screen::SetSafeArea({80, 0, 2240, 1080});
    Frames(1);
    EXPECT_NEAR(safe->minAnchor.x, 80.0f / 2400, 1e-6f);
    EXPECT_NEAR(rect->AnchorMin().x, 80.0f / 2400, 1e-6f);
    EXPECT_NEAR(rect->AnchorMax().x, 2320.0f / 2400, 1e-6f);
    EXPECT_NEAR(rect->AnchorMin().y, 0.0f, 1e-6f);
}

}  // namespace

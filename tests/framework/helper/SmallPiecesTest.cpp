/*
 * Covers small helpers: a scaler that follows the main camera's orthographic size, a component
 * that records camera settings, and the defaults of marker and goods types. The camera tests
 * change the camera first and then either step the engine or call the validation hook, since that
 * is when the helpers read it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "framework/data/Goods.h"
#include "framework/helper/Camera.h"
#include "framework/helper/CameraScaler2D.h"
#include "framework/helper/EditorMarkers.h"

using namespace Parvell::Util;

namespace {

TEST(CameraScaler2D, FollowsTheMainCameraSize) {
    engine::Engine eng{engine::EngineOptions{}};
    auto camera = engine::GameObject::Create("camera")->AddComponent<Camera>();
    camera->OrthographicSize = 5;
    auto scaler = engine::GameObject::Create("sprite")->AddComponent<CameraScaler2D>();
    scaler->GetTransform().SetLocalScale({1, 2, 1});
    // Records 5 as the size that belongs to the current scale; later sizes are compared with it.
    scaler->Init(5);
    camera->OrthographicSize = 10;
    eng.Step(1.0f / 60);
    // The factor is 10 / 5 = 2 on each axis, turning 1, 2, 1 into 2, 4, 2.
    EXPECT_EQ(scaler->GetTransform().LocalScale(), (engine::Vec3{2, 4, 2}));
    camera->OrthographicSize = 5;  // back to the recorded size: the scale stays as it is
    eng.Step(1.0f / 60);
    EXPECT_EQ(scaler->GetTransform().LocalScale(), (engine::Vec3{2, 4, 2}));
}

TEST(CameraScaler2D, ZeroSizeNeverScales) {
    engine::Engine eng{engine::EngineOptions{}};
    auto camera = engine::GameObject::Create("camera")->AddComponent<Camera>();
    auto scaler = engine::GameObject::Create("sprite")->AddComponent<CameraScaler2D>();
    // A recorded size of 0 would make the factor 20 / 0, so the scaler must leave the scale
    // untouched.
    scaler->Init(0);
    camera->OrthographicSize = 20;
    eng.Step(1.0f / 60);
    EXPECT_EQ(scaler->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1}));
}

TEST(CameraSize, RecordsTheMainCameraOutsidePlay) {
    engine::Engine eng{engine::EngineOptions{}};
    auto camera = engine::GameObject::Create("camera")->AddComponent<Camera>();
    camera->OrthographicSize = 7;
    camera->FieldOfView = 45;
    auto size = engine::GameObject::Create("size")->AddComponent<CameraSize>();
    // The argument tells whether the game is playing. While it is, the camera is not recorded and
    // the size keeps its initial 0.
    size->OnValidate(true);
    EXPECT_EQ(size->OrthographicSize(), 0);
    size->OnValidate(false);
    EXPECT_EQ(size->OrthographicSize(), 7);
    EXPECT_EQ(size->FieldOfView(), 45);
}

TEST(SmallPieces, DefaultsOfMarkersAndGoods) {
    EXPECT_FALSE(ReadOnlyAttribute().runtimeOnly);
    EXPECT_EQ(ArrayTitleAttribute("t").title, "t");
    EXPECT_EQ(MyHierarchyHeader::EditorOnlyTag, "EditorOnly");
    const Parvell::OutGame::Goods none;
    EXPECT_EQ(none.Id, 0);
    EXPECT_EQ(none.ItemType, Parvell::Core::ItemType::None);
    EXPECT_EQ(none.Count, 0);
    // Five billion does not fit in 32 bits, so this fails if Count is ever narrowed.
    const Parvell::OutGame::Goods coins(101, Parvell::Core::ItemType::Goods, 5'000'000'000LL);
    EXPECT_EQ(coins.Count, 5'000'000'000LL);
}

}  // namespace

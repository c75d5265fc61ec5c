/*
 * Feeds pointer and key events to Input and reads back the state they lead to. Injected events
 * show once a frame has run, so the tests inject first, step a frame and then check; the Down and
 * Up queries hold for a single frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "support/EngineFixture.h"

namespace {

class InputFrames : public testsupport::EngineTest {};

TEST_F(InputFrames, PointerActsAsOneTouchThroughItsPhases) {
    using engine::Input;
    using engine::TouchPhase;
    EXPECT_EQ(Input::TouchCount(), 0);
    Input::InjectPointerDown(10, 20);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectPointerMove(30, 20);
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The pointer went from (10, 20) to (30, 20) since the frame before, hence (20, 0).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vec2{20, 0}));
    Input::InjectPointerUp(30, 20);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is still counted in the frame of its release and goes with the next.
    Frames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputFrames, PressAndReleaseInOneFrameAreBothSeen) {
    using engine::Input;
    Input::InjectPointerDown(1, 1);
    Input::InjectPointerUp(1, 1);
    Input::InjectKeyDown(engine::KeyCode::Escape);
    Input::InjectKeyUp(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
    // The releases were injected before the first frame but show only in this one, so a tap
    // shorter than a frame is not lost.
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(engine::KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::Escape));
    // A second press of a key counts again.
    Input::InjectKeyDown(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::Escape));
}

}  // namespace

/*
 * Drives the timer handler with fixed frame times and compares the exact order of its callbacks.
 * Regist takes an update action, a completion action, a delay, a loop count and a pre-removal
 * count, and returns the key that UnRegist needs. The fixture's actions write an entry with their
 * argument and the current frame into a shared list, so a test can check when a call came as well
 * as what it was given. The handler is a singleton of the scene, and its timers go when that scene
 * is replaced.
 */
#include "framework/timer/SchedulHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/loop/Engine.h"

using Parvell::Core::SchedulHandler;

namespace {

class SchedulTest : public ::testing::Test {
protected:
    engine::Engine eng{engine::EngineOptions{}};
    std::vector<std::string> events;  // "u<arg>@<frame>" and "c<key>@<frame>"
    int frame = 0;

    static std::string Event(char kind, int value, int at) {
        std::string text(1, kind);
        text.append(std::to_string(value)).append("@").append(std::to_string(at));
        return text;
    }
    // The argument recorded here is the loop counter after it was lowered, so a count of 3 reports
    // 2 at its first call. An endless timer reports 0 at its calls.
    SchedulHandler::Action Update() {
        return [this](int v) { events.push_back(Event('u', v, frame)); };
    }
    SchedulHandler::Action Complete() {
        return [this](int k) { events.push_back(Event('c', k, frame)); };
    }
    // The frame number rises before the step, so callbacks made during the first step are recorded
    // as frame 1.
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            eng.Step(dt);
        }
    }
    std::string C(int key, int at) { return Event('c', key, at); }
};

// With 0.25 s a frame, a delay of 1 s falls due every fourth frame. The counter goes 2, 1, 0, -1,
// and the call with -1 is followed by completion in the same frame 16. The four frames left over
// show that nothing more happens.
TEST_F(SchedulTest, CountedTimerMakesOneCallMoreThanItsCount) {
    auto& handler = SchedulHandler::Instance();
    EXPECT_EQ(handler.GetGameObject().Name(), "(singleton) SchedulHandler");
    const int key = handler.Regist(Update(), Complete(), 1.0f, 3, 0);
    Frames(20, 0.25f);  // a step every 4 frames
    EXPECT_EQ(events, (std::vector<std::string>{"u2@4", "u1@8", "u0@12", "u-1@16", C(key, 16)}));
    EXPECT_TRUE(handler.Scheduls().empty());
}

// An endless timer holds the largest 32-bit value as its remaining count, and its update still
// receives 0. UnRegist ends it silently: the completion action was given, yet no "c" entry
// appears.
TEST_F(SchedulTest, EndlessTimerUntilUnregistered) {
    auto& handler = SchedulHandler::Instance();
    const int key = handler.Regist(Update(), Complete(), 0.5f, SchedulHandler::InfiniteLoop, 0);
    EXPECT_EQ(handler.Scheduls().front()->RemainingLoopCount, 2147483647);
    Frames(6, 0.25f);
    handler.UnRegist(key);
    Frames(6, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"u0@2", "u0@4", "u0@6"}));
}

// The counter starts at 2 - 5 = -3, already below zero. The timer still waits its full delay of
// four frames, then completes without any update call.
TEST_F(SchedulTest, PreRemovalBeyondTheCountCompletesAtTheFirstDueFrame) {
    auto& handler = SchedulHandler::Instance();
    const int key = handler.Regist(Update(), Complete(), 1.0f, 2, 5);
    Frames(8, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{C(key, 4)}));
}

TEST_F(SchedulTest, LongFrameMakesSeveralCallsAndCarriesTheRest) {
    auto& handler = SchedulHandler::Instance();
    handler.Regist(Update(), nullptr, 0.5f, SchedulHandler::InfiniteLoop, 0);
    Frames(1, 1.25f);
    // 1.25 s holds two steps of 0.5 s, and the remaining 0.25 s stays in CurrentTime to count
    // towards the next step.
    EXPECT_EQ(events, (std::vector<std::string>{"u0@1", "u0@1"}));
    EXPECT_FLOAT_EQ(handler.Scheduls().front()->CurrentTime, 0.25f);
    // A counted timer stops at its -1 call; later steps of that frame are dropped.
    handler.UnRegist(handler.Scheduls().front()->Key);
    events.clear();
    const int key = handler.Regist(Update(), Complete(), 0.25f, 1, 0);
    Frames(1, 1.25f);
    // Five steps of 0.25 s would fit into this frame, but a count of 1 allows two update calls,
    // with 0 and -1, before completion.
    EXPECT_EQ(events, (std::vector<std::string>{"u0@2", "u-1@2", C(key, 2)}));
}

// A finished timer's record goes to a recycled store and the next Regist takes it from there, so
// the store goes from 1 back to 0. The key has to be new each time: if the record kept its old
// one, the late UnRegist(first) below would remove the second timer.
TEST_F(SchedulTest, RecordsAreReusedUnderNewKeys) {
    auto& handler = SchedulHandler::Instance();
    const int first = handler.Regist(nullptr, nullptr, 1.0f, 0, 0);  // missing actions are skipped
    Frames(1, 1.0f);
    EXPECT_EQ(handler.RecycledCount(), 1u);
    const int second = handler.Regist(Update(), nullptr, 1.0f, 0, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(handler.RecycledCount(), 0u);
    handler.UnRegist(first);    // already completed: nothing
    handler.UnRegist(123456);   // never issued: nothing
    EXPECT_EQ(handler.Scheduls().size(), 1u);
}

// The first timer's counter starts at 3 and a zero delay never makes it due, so it stays
// registered. The second starts at 1 - 2 = -1 and completes in the first frame without an update
// call.
TEST_F(SchedulTest, ZeroDelayNeverStepsUnlessItsCounterStartedBelowZero) {
    auto& handler = SchedulHandler::Instance();
    handler.Regist(Update(), Complete(), 0.0f, 3, 0);
    const int below = handler.Regist(Update(), Complete(), 0.0f, 1, 2);
    Frames(3, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{C(below, 1)}));
    EXPECT_EQ(handler.Scheduls().size(), 1u);
}

TEST_F(SchedulTest, ChangesDuringThePassRunNoTimerTwiceAndRemoveNoneInAnothersPlace) {
    auto& handler = SchedulHandler::Instance();
    // The actions capture these variables by reference because the keys are known only after
    // Regist returns, which is later than the creation of the first action.
    int b = -1;
    int late = -1;
    handler.Regist([&](int) { events.push_back("a"); handler.UnRegist(b); }, nullptr, 0.25f, -1, 0);
    b = handler.Regist([&](int) { events.push_back("b"); }, nullptr, 0.25f, -1, 0);
    handler.Regist(
        [&](int) {
            events.push_back("c");
            // The guard lets the third timer register just one late timer; without it, the second
            // frame would add another.
            if (late < 0) late = handler.Regist([&](int) { events.push_back("late"); }, nullptr, 0.25f, -1, 0);
        },
        nullptr, 0.25f, -1, 0);
    int self = -1;
    // Removes itself from within its own call. Its count of 5 would otherwise let it run again in
    // the second frame, where the expected list has no "self".
    self = handler.Regist([&](int) { events.push_back("self"); handler.UnRegist(self); }, nullptr, 0.25f, 5, 0);
    Frames(1, 0.25f);
    // b is gone before its turn; the late timer gets this frame's time and runs at once.
    EXPECT_EQ(events, (std::vector<std::string>{"a", "c", "self", "late"}));
    events.clear();
    Frames(1, 0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"a", "c", "late"}));
}

TEST_F(SchedulTest, TimersEndWithTheirSceneWithoutCompletion) {
    engine::SceneManager::Register("Next", [] {});
    SchedulHandler::Instance().Regist(Update(), Complete(), 1.0f, 3, 0);
    engine::SceneManager::LoadScene("Next");
    Frames(1, 0.25f);
    // Checked before Instance() is called again below, since that call creates a fresh handler
    // with no timers.
    EXPECT_FALSE(SchedulHandler::IsInstanceAvailable());
    Frames(20, 0.25f);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(SchedulHandler::Instance().Scheduls().empty());  // a new handler in the new scene
}

}  // namespace

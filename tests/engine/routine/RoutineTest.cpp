/*
 * Drives coroutine routines through a test engine and checks when each step runs. A test starts a
 * routine on a component, which runs its first step at once, then advances the clock with Frames
 * and reads what the steps left in a log, counter or flag. The routines write through references,
 * so the targets have to outlive the coroutine frames. The tests cover the kinds of wait, nesting,
 * stopping, owners and guards that go away, exceptions, and the exact length of timed waits.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"
#include "support/LogCheck.h"

namespace {

using engine::Routine;

class Host : public engine::Component {};

// Counts destroyed locals, to show that a stopped routine's frame is released.
struct Tracker {
    // In the initializer the first n is the member and the second the parameter, so the member
    // binds to the caller's counter and the destructor still reaches it when the coroutine frame
    // dies.
    explicit Tracker(int& n) : n(n) {}
    ~Tracker() { ++n; }
    int& n;
};

class Routines : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = engine::GameObject::Create("host")->AddComponent<Host>();
    }
    engine::Ref<Host> host;
    // As a fixture member it outlives the test body, so a routine still suspended when the body
    // returns refers to a live vector.
    std::vector<std::string> log;
};

// The coroutine frame stores the reference, not a copy of the vector, so the log must live until
// the routine is finished or released.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("first");
    co_yield engine::NextFrame{};
    log.push_back("second");
    co_yield engine::WaitForSeconds{0.5f};
    log.push_back("after-wait");
}

TEST_F(Routines, FirstStepRunsInsideStartThenWaitsAreHonoured) {
    auto h = host->StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(h.IsRunning());
    Frames(1);
    EXPECT_EQ(log.back(), "second");
    // The half-second wait began in the frame before. These 29 frames give 29/60 = 0.483 s, just
    // short of it, and the thirtieth reaches 0.5 s.
    Frames(29, 1.0f / 60);  // 0.483 s
    EXPECT_EQ(log.back(), "second");
    Frames(1);
    EXPECT_EQ(log.back(), "after-wait");
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, ScaledAndRealtimeWaitsFollowTheirClock) {
    struct Case {
        const char* name;
        bool realtime;
        int framesAtHalfScale;
    };
    // 1 s at time scale 0.5 in 0.1 s frames: scaled time needs 20 frames, real time 10.
    const Case cases[] = {{"scaled", false, 20}, {"realtime", true, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool done = false;
        // State comes in as parameters because a coroutine frame keeps its parameters but not a
        // lambda's captures, which stay in the closure object.
        auto r = [](bool realtime, bool& done) -> Routine {
            if (realtime)
                co_yield engine::WaitForSecondsRealtime{1};
            else
                co_yield engine::WaitForSeconds{1};
            done = true;
        };
        engine::Time::SetTimeScale(0.5f);
        host->StartRoutine(r(c.realtime, done));
        // Stopping one frame short pins the wake to an exact frame: 19 then 1 for the scaled wait,
        // 9 then 1 for the real-time one.
        Frames(c.framesAtHalfScale - 1, 0.1f);
        EXPECT_FALSE(done);
        Frames(1, 0.1f);
        EXPECT_TRUE(done);
        // A failed EXPECT does not leave the function, so the scale is put back even when a check
        // above fails.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(Routines, ConditionWaitsAndWaitingForAnotherRoutine) {
    bool flag = false;
    auto waiter = [](bool& flag, std::vector<std::string>& log) -> Routine {
        co_yield engine::WaitUntil{[&] { return flag; }};
        log.push_back("until");
        co_yield engine::WaitWhile{[&] { return flag; }};
        log.push_back("while");
    };
    host->StartRoutine(waiter(flag, log));
    Frames(3);
    EXPECT_TRUE(log.empty());
    flag = true;
    // One frame ends WaitUntil and logs, then the routine parks on WaitWhile, which holds because
    // flag is still true. That is why the log has one entry.
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"until"}));
    flag = false;
    Frames(1);
    EXPECT_EQ(log.back(), "while");

    // Waiting on a handle resumes on a later tick, never inside the ending routine's step.
    log.clear();
    auto inner = [](std::vector<std::string>& log) -> Routine {
        co_yield engine::NextFrame{};
        log.push_back("inner-end");
    };
    auto h = host->StartRoutine(inner(log));
    auto outer = [](engine::RoutineHandle h, std::vector<std::string>& log) -> Routine {
        co_yield h;
        log.push_back("outer-resumed");
    };
    // The first step of outer runs here and parks on h while inner is still suspended, so the wait
    // is in place before inner ends in the next frame.
    host->StartRoutine(outer(h, log));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner-end"}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner-end", "outer-resumed"}));
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    auto child = [](std::vector<std::string>& log) -> Routine {
        log.push_back("child-1");
        co_yield engine::NextFrame{};
        log.push_back("child-2");
    };
    // This closure has a capture that the coroutine reads after it is created, so parent must stay
    // in scope until the routine has called child.
    auto parent = [child](std::vector<std::string>& log) -> Routine {
        log.push_back("parent-1");
        co_yield child(log);
        log.push_back("parent-2");
    };
    host->StartRoutine(parent(log));
    // Both entries are there before a frame has run: the start goes through the parent's first
    // step into the child's.
    EXPECT_EQ(log, (std::vector<std::string>{"parent-1", "child-1"}));
    Frames(1);
    EXPECT_EQ(log.back(), "child-2");
    // The parent needs a frame of its own: child-2 was still the last entry after the frame in
    // which the child ended.
    Frames(1);
    EXPECT_EQ(log.back(), "parent-2");
}

TEST_F(Routines, StopByHandleReleasesTheFrameAndByIteratorKeepsItsPlace) {
    int destroyed = 0;
    auto r = [](int& destroyed, std::vector<std::string>& log) -> Routine {
        // The loop below has no exit, so this local is destroyed only when the coroutine frame
        // itself is, which makes the counter a sign of release.
        Tracker t(destroyed);
        for (int i = 0;; ++i) {
            log.push_back(std::to_string(i));
            co_yield engine::NextFrame{};
        }
    };
    // The Routine is passed as a temporary, so the test holds no Routine of its own to keep the
    // frame alive after the stop.
    auto h = host->StartRoutine(r(destroyed, log));
    Frames(2);
    host->StopRoutine(h);
    EXPECT_EQ(destroyed, 1);  // locals destroyed with the last reference
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2"}));

    log.clear();
    // The named Routine keeps a reference across StopRoutine, so the frame and its i survive. The
    // start logs 0, one frame logs 1, and the restart below goes on with 2.
    Routine it = r(destroyed, log);
    host->StartRoutine(it);
    Frames(1);
    host->StopRoutine(it);
    Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1"}));
    // Driven again, it continues where it was.
    host->StartRoutine(it);
    EXPECT_EQ(log.back(), "2");
    // Release the frame while the locals it refers to still exist.
    host->StopAllRoutines();
    // Dropping the last reference destroys the second Tracker, which takes the count from 1 to 2.
    it = Routine();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(Routines, RoutinesEndWithTheirObject) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const auto& c : {Case{"deactivated", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        auto go = engine::GameObject::Create("temp");
        auto comp = go->AddComponent<Host>();
        int ticks = 0;
        auto r = [](int& ticks) -> Routine {
            for (;;) {
                ++ticks;
                co_yield engine::NextFrame{};
            }
        };
        auto h = comp->StartRoutine(r(ticks));
        Frames(1);
        if (c.destroy)
            engine::GameObject::Destroy(go);
        else
            go->SetActive(false);
        Frames(3);
        EXPECT_FALSE(h.IsRunning());
        // The start gives tick 1 and the first frame tick 2. The bound leaves room for one more
        // tick around the deactivation or destruction, but not for one in each of the three later
        // frames.
        EXPECT_LE(ticks, 3);
    }
}

TEST_F(Routines, StartOnInactiveObjectRunsNothing) {
    auto go = engine::GameObject::Create("off");
    auto comp = go->AddComponent<Host>();
    go->SetActive(false);
    engine::Log::Capture cap;
    testsupport::ExpectLog expectInactive(engine::LogLevel::Warning, "routine not started: object \"off\" is inactive", 1);
    // Steps would log in its first step, so an empty log shows that neither creating the coroutine
    // nor the refused start ran any of its body.
    auto h = comp->StartRoutine(Steps(log));
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.empty());
}

TEST_F(Routines, ExceptionEndsTheRoutineIsLoggedAndReleasesWaiters) {
    engine::Log::Capture cap;
    testsupport::ExpectLog expectBoom(engine::LogLevel::Error, "routine ended by an exception: boom", 1);
    auto bad = []() -> Routine {
        co_yield engine::NextFrame{};
        throw std::runtime_error("boom");
    };
    auto h = host->StartRoutine(bad());
    bool resumed = false;
    auto waiter = [](engine::RoutineHandle h, bool& resumed) -> Routine {
        co_yield h;
        resumed = true;
    };
    // The waiter has to be parked on h before the next frame, in which bad resumes and throws.
    host->StartRoutine(waiter(h, resumed));
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(cap.Contains("boom"));
    // A waiter resumes on a later tick than the end it waits for, so it gets one more frame here.
    Frames(1);
    EXPECT_TRUE(resumed);
}

TEST_F(Routines, GuardedRunEndsWhenItsGuardIsDestroyed) {
    auto guardObject = engine::GameObject::Create("guard");
    auto guard = guardObject->AddComponent<Host>();
    int ticks = 0;
    auto r = [](int& ticks) -> Routine {
        for (;;) {
            ++ticks;
            co_yield engine::WaitForSeconds{0.1f};
        }
    };
    // The host stays alive for the whole test, so only the destroyed guard can end this routine.
    // The single tick is the one made inside StartRoutine.
    auto h = host->StartRoutine(r(ticks), engine::Ref<engine::Object>(guard.Get()));
    engine::GameObject::Destroy(guardObject);
    Frames(1);
    Frames(20);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(ticks, 1);
}

TEST_F(Routines, ManyTimedWaitersAllWakeOnTime) {
    int woke = 0;
    auto r = [](float s, int& woke) -> Routine {
        co_yield engine::WaitForSeconds{s};
        ++woke;
    };
    // The waits fall into ten groups of 100, from 1.0 s to 1.9 s: i = 23 gives 23 % 10 = 3, so 1.3
    // s. Twenty frames of 0.1 s reach 2.0 s, past the longest.
    for (int i = 0; i < 1000; ++i) host->StartRoutine(r(1.0f + (i % 10) * 0.1f, woke));
    Frames(10, 0.1f);
    EXPECT_EQ(woke, 100);  // the 1.0 s group
    Frames(10, 0.1f);
    EXPECT_EQ(woke, 1000);
    EXPECT_EQ(Eng().Scheduler().RunningCount(), 0u);
}

}  // namespace

namespace {
class RoutineTemporaries : public testsupport::EngineTest {};

// Conditions that own resources are named before the yield; they are kept and released correctly.
TEST_F(RoutineTemporaries, ConditionsOwningResourcesSurviveTheirYield) {
    auto host = engine::GameObject::Create("h")->AddComponent<Host>();
    auto counter = std::make_shared<int>(0);
    auto r = [](std::shared_ptr<int> counter) -> Routine {
        for (int i = 0; i < 3; ++i) {
            // The count goes up on each evaluation: 1 is odd and keeps waiting, 2 is even and
            // resumes. Every pass of the loop thus needs two evaluations, which have to share one
            // counter.
            auto even = [counter] { return ++*counter % 2 == 0; };
            co_yield engine::WaitUntil{even};
            // The capture is unused by the result; it makes the condition own a share of the
            // counter, so that a leaked copy would show in use_count.
            auto never = [counter] { return false; };
            co_yield engine::WaitWhile{never};
        }
    };
    auto h = host->StartRoutine(r(counter));
    Frames(20);
    EXPECT_FALSE(h.IsRunning());
    // Only the test's own pointer is left, so the frame's parameter and the copies held by the
    // conditions have all been released.
    EXPECT_EQ(counter.use_count(), 1);
}
}  // namespace

namespace {
class RoutineWaitStart : public testsupport::EngineTest {};

// Yields a 0.5 s wait and notes the scaled time it was yielded at and the time it resumed.
Routine TimedHalfSecond(double& yieldedAt, double& resumedAt) {
    yieldedAt = engine::Time::TimeSinceStart();
    co_yield engine::WaitForSeconds{0.5f};
    resumedAt = engine::Time::TimeSinceStart();
}

// Starts the timed routine from Start or from its first Update.
class WaitStarter : public engine::Component {
public:
    bool fromUpdate = false;
    // A value of -1 means not reached yet. Update relies on it to start the routine only once,
    // since the first step sets yieldedAt before StartRoutine returns.
    double yieldedAt = -1, resumedAt = -1;
    void Start() override {
        if (!fromUpdate) StartRoutine(TimedHalfSecond(yieldedAt, resumedAt));
    }
    void Update() override {
        if (fromUpdate && yieldedAt < 0) StartRoutine(TimedHalfSecond(yieldedAt, resumedAt));
    }
};

// A wait lasts its whole duration from the moment it is yielded, whether inside a frame's
// Start or Update or from outside the frames.
TEST_F(RoutineWaitStart, WaitLastsItsFullDurationWhereverItIsYielded) {
    // Both 0.125 and 0.5 are exact in binary, so adding up frames brings no rounding that could
    // move the wake by a frame.
    constexpr float kFrame = 0.125f;
    enum class From { Start, Update, BetweenFrames };
    const struct {
        const char* name;
        From from;
    } cases[] = {{"Start", From::Start}, {"Update", From::Update}, {"between frames", From::BetweenFrames}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is destroyed before the next is built; assignment alone would construct
        // the new one while the old still existed.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(Options());
        Frames(2, kFrame);
        double yieldedAt = -1, resumedAt = -1;
        engine::Ref<WaitStarter> starter;
        if (c.from == From::BetweenFrames) {
            engine::GameObject::Create("host")->AddComponent<Host>()->StartRoutine(
                TimedHalfSecond(yieldedAt, resumedAt));
        } else {
            starter = engine::GameObject::Create("starter")->AddComponent<WaitStarter>();
            // The flag is set after AddComponent returns, so the case depends on Start being
            // called later, from a frame.
            starter->fromUpdate = c.from == From::Update;
        }
        for (int i = 0; i < 12; ++i) Frames(1, kFrame);
        if (starter) {
            yieldedAt = starter->yieldedAt;
            resumedAt = starter->resumedAt;
        }
        // Without these checks a routine that never ran would leave -1 in both values and show up
        // only as a difference of 0.
        ASSERT_GE(yieldedAt, 0);
        ASSERT_GE(resumedAt, 0);
        // Four whole frames of 0.125 s: the wait ends on the fourth frame after the one it began in.
        EXPECT_DOUBLE_EQ(resumedAt - yieldedAt, 0.5);
    }
}
}  // namespace

/*
 * Steps an engine by chosen amounts and checks what tweens have written by then, which handlers
 * have run and which handles are still active. The animated values are floats behind a getter and
 * setter pair, or the transforms of game objects. Creating a tween is enough to have it run, so
 * some tests drop the handle and look at the value alone. Setters and handlers refer to the test's
 * locals, so those locals have to outlive the last step that runs their tween.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

using Value = TweenedValue;

TEST_F(TweenTest, ValueAtChosenTimesWithTheDefaultEase) {
    Value x;
    // Out-quad is 1 - (1 - t)^2: at 0.5 that is 0.75 and at 0.75 it is 0.9375, each times 10.
    To(x.Get(), x.Set(), 10, 1);
    eng.Step(0.5f);
    EXPECT_NEAR(x.v, 7.5f, 1e-4f);  // out-quad at one half
    eng.Step(0.25f);
    EXPECT_NEAR(x.v, 9.375f, 1e-4f);
    eng.Step(0.5f);
    EXPECT_FLOAT_EQ(x.v, 10);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Value x;
    auto t = To(x.Get(), x.Set(), 10, 1).SetEase(EaseType::Linear).SetDelay(0.5f);
    eng.Step(0.25f);
    EXPECT_EQ(x.v, 0);  // waiting: untouched
    x.v = 6;            // changed during the delay: the tween starts from here
    // Ends the delay exactly, so 6 becomes the start value; half a second later the value is 6 + 4
    // * 0.5 = 8.
    eng.Step(0.25f);
    eng.Step(0.5f);
    EXPECT_NEAR(x.v, 8, 1e-4f);
    EXPECT_TRUE(t.IsActive());
    eng.Step(0.5f);
    EXPECT_FLOAT_EQ(x.v, 10);
    EXPECT_FALSE(t.IsActive());  // finished tweens die; the handle outlives them
}

TEST_F(TweenTest, RestartLoopsJumpBackYoyoLoopsReverse) {
    Value r, y;
    int rSteps = 0;
    // The step handler runs at the end of each loop, the last one included, hence 3 below.
    auto restart = To(r.Get(), r.Set(), 10, 1).SetEase(EaseType::Linear).SetLoops(3).OnStepComplete([&] { ++rSteps; });
    auto yoyo = To(y.Get(), y.Set(), 10, 1).SetEase(EaseType::InQuad).SetLoops(2, LoopType::Yoyo);
    eng.Step(1.0f);
    EXPECT_FLOAT_EQ(r.v, 10);  // an exact boundary shows the end of the finished loop
    EXPECT_FLOAT_EQ(y.v, 10);
    // r has jumped back to 0 and is half way through its second loop, while y is on its way back
    // from 10.
    eng.Step(0.5f);
    EXPECT_NEAR(r.v, 5, 1e-4f);
    EXPECT_NEAR(y.v, 2.5f, 1e-4f);  // backwards through the same curve: ease(0.5) = 0.25
    eng.Step(0.25f);
    EXPECT_NEAR(y.v, 0.625f, 1e-4f);  // ease(0.25) on the way back
    eng.Step(0.25f);
    EXPECT_FLOAT_EQ(y.v, 0);  // an even number of yoyo loops ends at the start
    EXPECT_FALSE(yoyo.IsActive());
    EXPECT_TRUE(restart.IsActive());
    eng.Step(1.0f);
    EXPECT_FLOAT_EQ(r.v, 10);
    EXPECT_EQ(rSteps, 3);
    EXPECT_FALSE(restart.IsActive());
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Value x;
    bool completed = false;
    auto t = To(x.Get(), x.Set(), 1, 0.25f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Frames(400);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_GE(x.v, 0);
    EXPECT_LE(x.v, 1);
}

TEST_F(TweenTest, RestartAndRewindWaitTheDelayAgain) {
    Value x;
    auto t = To(x.Get(), x.Set(), 10, 1).SetEase(EaseType::Linear).SetDelay(0.5f);
    // One step covers both phases: 0.5 s of delay, then 0.5 s of movement.
    eng.Step(1.0f);
    EXPECT_NEAR(x.v, 5, 1e-4f);

    t.Restart();
    EXPECT_FLOAT_EQ(x.v, 0);  // back at the start value at once
    eng.Step(0.25f);
    EXPECT_FLOAT_EQ(x.v, 0);  // in the delay again
    eng.Step(0.5f);
    EXPECT_NEAR(x.v, 2.5f, 1e-4f);

    t.Rewind();
    EXPECT_FLOAT_EQ(x.v, 0);
    EXPECT_FALSE(t.IsPlaying());
    eng.Step(1.0f);
    EXPECT_FLOAT_EQ(x.v, 0);  // rewound tweens wait paused
    // Play goes on from the rewound state, delay included: 0.75 s less 0.5 s leaves 0.25 s of
    // movement.
    t.Play();
    eng.Step(0.75f);
    EXPECT_NEAR(x.v, 2.5f, 1e-4f);

    t.Restart(false);  // skipping the delay
    eng.Step(0.25f);
    EXPECT_NEAR(x.v, 2.5f, 1e-4f);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Value x;
    auto t = To(x.Get(), x.Set(), 10, 1).SetEase(EaseType::Linear);
    eng.Step(0.25f);
    t.Pause();
    eng.Step(1.0f);
    EXPECT_NEAR(x.v, 2.5f, 1e-4f);
    t.Play();
    eng.Step(0.25f);
    EXPECT_NEAR(x.v, 5, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeIsStopped) {
    Value scaled, unscaled;
    To(scaled.Get(), scaled.Set(), 10, 1).SetEase(EaseType::Linear);
    To(unscaled.Get(), unscaled.Set(), 10, 1).SetEase(EaseType::Linear).SetUnscaledTime();
    Time::SetTimeScale(0);
    eng.Step(0.5f);
    EXPECT_EQ(scaled.v, 0);
    EXPECT_NEAR(unscaled.v, 5, 1e-4f);
    Time::SetTimeScale(2);
    // This step counts as 0.5 s for the scaled tween, taking it from 0 to 5; the unscaled one sees
    // 0.25 s and goes from 5 to 7.5.
    eng.Step(0.25f);
    EXPECT_NEAR(scaled.v, 5, 1e-4f);
    EXPECT_NEAR(unscaled.v, 7.5f, 1e-4f);
}

TEST_F(TweenTest, CallbackOrder) {
    struct Case {
        const char* name;
        int action;  // 0 run to the end, 1 kill, 2 kill completing
        std::vector<std::string> expected;
        float value;
    };
    // The first step gives start and one update at 5. A completing kill then moves the value to
    // the end, which brings a second update before complete, so it looks the same as running out.
    // A plain kill leaves the value at 5 and skips complete.
    const Case cases[] = {
        {"runs out", 0, {"start", "update", "update", "complete", "kill"}, 10},
        {"killed", 1, {"start", "update", "kill"}, 5},
        {"killed completing", 2, {"start", "update", "update", "complete", "kill"}, 10},
    };
    for (const auto& c : cases) {
        events.clear();
        Value x;
        auto t = To(x.Get(), x.Set(), 10, 1)
                     .SetEase(EaseType::Linear)
                     .OnStart(Record("start"))
                     .OnUpdate(Record("update"))
                     .OnComplete(Record("complete"))
                     .OnKill(Record("kill"));
        eng.Step(0.5f);
        if (c.action == 0) eng.Step(0.5f);
        if (c.action == 1) t.Kill();
        if (c.action == 2) t.Kill(true);
        eng.Step(0.5f);
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_NEAR(x.v, c.value, 1e-4f) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
        t.Kill(true);  // a dead handle is harmless
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

TEST_F(TweenTest, AddedCompleteHandlersRunAfterOnComplete) {
    Value x;
    auto t = To(x.Get(), x.Set(), 1, 0.25f).OnComplete(Record("own"));
    t.AddCompleteHandler(Record("added"));
    eng.Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"own", "added"}));
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
    Value x;
    auto t = To(x.Get(), x.Set(), 10, 1).SetEase(EaseType::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete(Record("complete"));
    eng.Step(1.5f);  // half way back
    // An endless tween has no last loop to jump to, so completing finishes the one under way; here
    // that is a backward yoyo loop, which ends at 0, not 10.
    t.Kill(true);
    EXPECT_FLOAT_EQ(x.v, 0);
    EXPECT_EQ(events, std::vector<std::string>{"complete"});
}

TEST_F(TweenTest, AutoKillOffKeepsAFinishedTweenForARestart) {
    Value x;
    auto t = To(x.Get(), x.Set(), 10, 0.5f).SetAutoKill(false);
    eng.Step(1.0f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    t.Restart();
    eng.Step(0.25f);
    EXPECT_GT(x.v, 0);
    EXPECT_LT(x.v, 10);
}

// --- the manager under changes from its own callbacks ---

TEST_F(TweenTest, TweensKilledOrCreatedDuringTheTickAreSafe) {
    Value a, b, c;
    // Declared ahead of first because its handler uses both by reference; second is assigned
    // before any step, so the handler finds a live tween.
    Tween second, third;
    auto first = To(a.Get(), a.Set(), 1, 0.25f).OnComplete([&] {
        second.Kill();  // killed before its turn in the same tick
        third = To(c.Get(), c.Set(), 10, 1).SetEase(EaseType::Linear);
        KillAll();  // reaches only tweens that exist: the new one waits for the next tick
    });
    second = To(b.Get(), b.Set(), 1, 1);
    eng.Step(0.25f);
    EXPECT_FLOAT_EQ(a.v, 1);
    EXPECT_EQ(b.v, 0);
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(third.IsActive());  // KillAll in the handler took it too
    third = To(c.Get(), c.Set(), 10, 1).SetEase(EaseType::Linear);
    eng.Step(0.5f);
    EXPECT_NEAR(c.v, 5, 1e-4f);
}

TEST_F(TweenTest, ATweenCreatedInAHandlerStartsNextFrame) {
    Value a, b;
    To(a.Get(), a.Set(), 1, 0.25f).OnComplete([&] { To(b.Get(), b.Set(), 10, 1).SetEase(EaseType::Linear); });
    // The tick that creates b's tween does not step it; the next 0.25 s frame is its first and
    // gives 2.5.
    eng.Step(0.25f);
    EXPECT_EQ(b.v, 0);
    eng.Step(0.25f);
    EXPECT_NEAR(b.v, 2.5f, 1e-4f);
}

TEST_F(TweenTest, ATweenCanKillItselfFromItsUpdate) {
    Value x;
    int updates = 0;
    Tween t;
    t = To(x.Get(), x.Set(), 10, 1).OnUpdate([&] {
        ++updates;
        t.Kill(true);  // completing from inside its own step
    }).OnComplete(Record("complete")).OnKill(Record("kill"));
    Frames(3);
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
    EXPECT_FLOAT_EQ(x.v, 10);
    // The completing kill may raise an update of its own and so enter the handler once more; the
    // inner Kill must then not record complete or kill twice.
    EXPECT_LE(updates, 2);
}

// --- targets ---

TEST_F(TweenTest, TweensOfADestroyedObjectStopQuietly) {
    auto obj = GameObject::Create("card");
    auto move = LocalMoveY(obj->GetTransform(), 100, 1).OnUpdate(Record("update")).OnKill(Record("kill")).OnComplete(Record("complete"));
    auto seq = Sequence::Create().Append(Scale(obj->GetTransform(), 2, 1).OnKill(Record("nested kill"))).OnKill(Record("seq kill"));
    eng.Step(0.25f);
    events.clear();
    GameObject::Destroy(obj);
    eng.Step(0.25f);  // destroyed at the end of this frame
    // The object lasts until the end of the step above, so events from that step are dropped and
    // only later ones are checked.
    events.clear();
    Frames(5);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(seq.IsActive());  // a sequence without a target runs on with its dead child stopped
    // With the frames before, this passes the sequence's 1 s. The stopped child keeps its time on
    // the timeline, so the sequence still ends and records its own kill, without the nested one.
    Frames(20);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(events, std::vector<std::string>{"seq kill"});
}

TEST_F(TweenTest, KillTargetWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        events.clear();
        auto a = GameObject::Create("a");
        auto b = GameObject::Create("b");
        auto moveA = LocalMoveX(a->GetTransform(), 10, 1).SetEase(EaseType::Linear).OnComplete(Record("a move done"));
        auto seq = Sequence::Create().Append(Scale(a->GetTransform(), 3, 1).SetEase(EaseType::Linear).OnComplete(Record("a scale done")));
        auto moveB = LocalMoveX(b->GetTransform(), 10, 1).SetEase(EaseType::Linear);
        eng.Step(0.5f);
        // Counts the move and the nested scale. At half time x is 5 and the scale is 1 + (3 - 1) *
        // 0.5 = 2; completing takes them to 10 and 3.
        EXPECT_EQ(KillTarget(a, complete), 2);
        EXPECT_FALSE(moveA.IsActive());
        EXPECT_TRUE(seq.IsActive());  // only the nested tween was on the target
        EXPECT_TRUE(moveB.IsActive());
        EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, complete ? 10 : 5);
        EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, complete ? 3 : 2);
        EXPECT_EQ(events.size(), complete ? 2u : 0u);
        eng.Step(0.25f);
        EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, complete ? 10 : 5);  // stays where it stopped
        EXPECT_NEAR(b->GetTransform().LocalPosition().x, 7.5f, 1e-4f);
        // moveB and seq are still alive and both passes share one engine, so they are cleared
        // before the next pass.
        KillAll();
    }
}

// --- shake ---

std::vector<Vec3> RecordShake(Engine& eng, std::uint64_t seed) {
    // Seeding comes before the shake is made, so recordings with the same seed draw the same
    // random numbers.
    Random::InitState(seed);
    auto obj = GameObject::Create("panel");
    obj->GetTransform().SetLocalPosition({100, 200, 0});
    ShakePosition(obj->GetTransform(), 1.5f, {5, 5, 0}, 8, 0, false, true);
    std::vector<Vec3> path;
    // 90 frames of 1/60 s make up the shake's 1.5 s, so the last point is its end.
    for (int i = 0; i < 90; ++i) {
        eng.Step(1.0f / 60);
        path.push_back(obj->GetTransform().LocalPosition());
    }
    GameObject::Destroy(obj);
    // Destruction takes effect at the end of a frame, so one short step removes the object before
    // the next recording.
    eng.Step(0.01f);
    return path;
}

TEST_F(TweenTest, ShakeIsDeterministicUnderASeedAndEndsWhereItStarted) {
    const auto first = RecordShake(eng, 7);
    const auto again = RecordShake(eng, 7);
    const auto other = RecordShake(eng, 8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    bool moved = false;
    for (const auto& p : first) {
        EXPECT_LE(std::abs(p.x - 100), 5.0001f);
        EXPECT_LE(std::abs(p.y - 200), 5.0001f);
        EXPECT_EQ(p.z, 0);
        // Without this, a shake that never left its start would pass the bounds above.
        moved = moved || p.x != 100;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(first.back().x, 100, 1e-3f);
    EXPECT_NEAR(first.back().y, 200, 1e-3f);
}

TEST_F(TweenTest, EndlessShakeStaysAroundItsOrigin) {
    Random::InitState(1);
    auto obj = GameObject::Create("panel");
    auto t = ShakePosition(obj->GetTransform(), 1.5f, {5, 5, 0}, 8, 0, true, true).SetLoops(-1);
    float widest = 0;
    // 10 s is more than six loops of 1.5 s. The object starts at 0, so p.x is the offset itself,
    // and the limit of 5 also shows that offsets do not add up from loop to loop.
    for (int i = 0; i < 600; ++i) {
        eng.Step(1.0f / 60);
        const auto p = obj->GetTransform().LocalPosition();
        widest = std::max(widest, std::abs(p.x));
        EXPECT_EQ(p.x, std::round(p.x));  // snapping
    }
    EXPECT_TRUE(t.IsActive());
    EXPECT_LE(widest, 5);
    EXPECT_GT(widest, 0);
}

}  // namespace

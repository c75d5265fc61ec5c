#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "support/LogCheck.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

using Value = TweenedValue;

Tween Linear(Value& x, float end, float duration) {
    return To(x.Get(), x.Set(), end, duration).SetEase(EaseType::Linear);
}

class SequenceTest : public TweenTest {};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    Value a, b, c, d;
    // a: [0, 1]   b: joined with a [0, 0.5]   interval to 1.5   callback at 1.5
    // c: appended [1.5, 2.5]   d: inserted at 0.25 with its own delay 0.25 -> [0.5, 1]
    auto seq = Sequence::Create()
                   .Append(Linear(a, 10, 1))
                   .Join(Linear(b, 10, 0.5f))
                   .AppendInterval(0.5f)
                   .AppendCallback([&] { events.push_back("callback a=" + std::to_string(static_cast<int>(a.v))); })
                   .Append(Linear(c, 10, 1))
                   .Insert(0.25f, Linear(d, 10, 0.5f).SetDelay(0.25f))
                   .OnComplete(Record("done"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    struct Expect {
        float step;
        float a, b, c, d;
    };
    const Expect timeline[] = {
        {0.25f, 2.5f, 5, 0, 0},  // 0.25
        {0.25f, 5, 10, 0, 0},    // 0.5: d's delay just ran out
        {0.25f, 7.5f, 10, 0, 5}, // 0.75
        {0.5f, 10, 10, 0, 10},   // 1.25: in the interval
        {0.5f, 10, 10, 2.5f, 10},// 1.75: callback passed
        {0.75f, 10, 10, 10, 10}, // 2.5: end
    };
    for (const auto& e : timeline) {
        eng.Step(e.step);
        EXPECT_NEAR(a.v, e.a, 1e-4f) << seq.Elapsed();
        EXPECT_NEAR(b.v, e.b, 1e-4f) << seq.Elapsed();
        EXPECT_NEAR(c.v, e.c, 1e-4f) << seq.Elapsed();
        EXPECT_NEAR(d.v, e.d, 1e-4f) << seq.Elapsed();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"callback a=10", "done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, TwoStepsOnOnePropertyHandOverEvenInOneBigFrame) {
    // Fade to 0 then back to 1: the second step starts from the first one's end.
    for (float frame : {0.05f, 0.2f, 1.0f}) {
        Value alpha{1};
        Sequence::Create().Append(Linear(alpha, 0, 0.15f)).Append(Linear(alpha, 1, 0.15f));
        float lowest = 1;
        for (int i = 0; i < 10; ++i) {
            eng.Step(frame);
            lowest = std::min(lowest, alpha.v);
        }
        EXPECT_FLOAT_EQ(alpha.v, 1) << frame;
        if (frame <= 0.15f) {
            EXPECT_LT(lowest, 0.5f) << frame;
        }
    }
}

TEST_F(SequenceTest, DelayedSequencesOfTheTitleImages) {
    // Four images, each scaled 0 -> 1.2 in 0.5 s -> 1.0 in 0.3 s, starting 0.2 s after the last.
    std::vector<Ref<GameObject>> images;
    for (int i = 0; i < 4; ++i) {
        auto img = GameObject::Create("title" + std::to_string(i));
        img->GetTransform().SetLocalScale({0, 0, 0});
        Sequence::Create()
            .Append(Scale(img->GetTransform(), 1.2f, 0.5f))
            .Append(Scale(img->GetTransform(), 1.0f, 0.3f))
            .SetDelay(0.2f * static_cast<float>(i));
        images.push_back(img);
    }
    const float dt = 0.02f;
    float fourthStarts = -1, fourthEnds = -1;
    for (int f = 1; f <= 100; ++f) {
        eng.Step(dt);
        const float s = images[3]->GetTransform().LocalScale().x;
        if (fourthStarts < 0 && s > 0) fourthStarts = static_cast<float>(f) * dt;
        if (fourthEnds < 0 && s == 1.0f) fourthEnds = static_cast<float>(f) * dt;
    }
    EXPECT_NEAR(fourthStarts, 0.62f, 1e-3f);  // the first frame after 0.6 s
    EXPECT_NEAR(fourthEnds, 1.4f, 1e-3f);
    for (auto& img : images) EXPECT_FLOAT_EQ(img->GetTransform().LocalScale().y, 1.0f);
}

TEST_F(SequenceTest, KillingAChildLeavesTheSequenceRunning) {
    Value a, b;
    Tween first = Linear(a, 10, 1).OnComplete(Record("a complete")).OnKill(Record("a kill"));
    auto seq = Sequence::Create()
                   .Append(first)
                   .Append(Linear(b, 10, 1).OnComplete(Record("b complete")).OnKill(Record("b kill")))
                   .OnComplete(Record("seq complete"))
                   .OnKill(Record("seq kill"));
    eng.Step(0.5f);
    EXPECT_TRUE(first.IsNested());
    first.Pause();  // nested tweens follow their sequence
    first.Kill();
    EXPECT_EQ(events, std::vector<std::string>{"a kill"});
    EXPECT_FALSE(first.IsActive());
    eng.Step(1.0f);
    EXPECT_NEAR(a.v, 5, 1e-4f);  // stopped where it was
    EXPECT_NEAR(b.v, 5, 1e-4f);  // the timeline kept its timing
    eng.Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b complete", "seq complete", "b kill", "seq kill"}));
}

TEST_F(SequenceTest, KillingASequenceWithAndWithoutCompleting) {
    struct Case {
        bool complete;
        std::vector<std::string> expected;
        float b;
    };
    const Case cases[] = {
        {false, {"b kill", "a kill", "seq kill"}, 0},
        {true, {"b complete", "callback", "seq complete", "b kill", "a kill", "seq kill"}, 10},
    };
    for (const auto& c : cases) {
        events.clear();
        Value a, b;
        // a finished before the kill; its completion is not repeated.
        auto seq = Sequence::Create()
                       .Append(Linear(b, 10, 1).OnComplete(Record("b complete")).OnKill(Record("b kill")))
                       .Insert(0, Linear(a, 10, 0.25f).OnComplete(Record("a complete")).OnKill(Record("a kill")))
                       .AppendCallback(Record("callback"))
                       .OnComplete(Record("seq complete"))
                       .OnKill(Record("seq kill"));
        eng.Step(0.5f);
        ASSERT_EQ(events, std::vector<std::string>{"a complete"});
        events.clear();
        seq.Kill(c.complete);
        EXPECT_EQ(events, c.expected) << c.complete;
        EXPECT_NEAR(b.v, c.complete ? 10 : 5, 1e-4f);
        eng.Step(1.0f);
        EXPECT_EQ(events, c.expected) << c.complete;
    }
}

TEST_F(SequenceTest, RestartAndYoyoLoopsOfASequence) {
    Value x;
    int calls = 0;
    auto restart = Sequence::Create()
                       .Append(Linear(x, 10, 1))
                       .AppendCallback([&] { ++calls; })
                       .SetLoops(2);
    eng.Step(1.5f);
    EXPECT_NEAR(x.v, 5, 1e-4f);  // second loop from the start again
    eng.Step(0.5f);
    EXPECT_FLOAT_EQ(x.v, 10);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(restart.IsActive());

    Value y;
    Sequence::Create().Append(Linear(y, 10, 1)).SetLoops(2, LoopType::Yoyo);
    eng.Step(1.25f);
    EXPECT_NEAR(y.v, 7.5f, 1e-4f);
    eng.Step(0.75f);
    EXPECT_FLOAT_EQ(y.v, 0);
}

TEST_F(SequenceTest, RestartPutsEveryChildBackAndRunsTheCallbacksAgain) {
    Value a, b;
    int calls = 0;
    auto seq = Sequence::Create()
                   .AppendCallback([&] { ++calls; })
                   .Append(Linear(a, 10, 1))
                   .Append(Linear(b, 10, 1))
                   .SetDelay(0.5f)
                   .SetAutoKill(false);
    eng.Step(2.0f);
    EXPECT_FLOAT_EQ(a.v, 10);
    EXPECT_NEAR(b.v, 5, 1e-4f);
    seq.Restart();
    EXPECT_FLOAT_EQ(a.v, 0);
    EXPECT_FLOAT_EQ(b.v, 0);
    eng.Step(0.25f);
    EXPECT_EQ(calls, 1);  // still in the delay
    eng.Step(0.5f);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(a.v, 2.5f, 1e-4f);
    seq.Rewind();
    EXPECT_FLOAT_EQ(a.v, 0);
    eng.Step(1.0f);
    EXPECT_FLOAT_EQ(a.v, 0);
}

TEST_F(SequenceTest, AStartedSequenceRefusesNewChildren) {
    Value x, late;
    auto seq = Sequence::Create().Append(Linear(x, 1, 1));
    eng.Step(0.1f);
    Tween extra = Linear(late, 10, 1);
    Log::Capture cap;
    testsupport::ExpectLog expectRefused(engine::LogLevel::Warning, "tween: a sequence cannot change once it has started", 1);
    seq.Append(extra);
    EXPECT_TRUE(cap.Contains("cannot change once it has started"));
    EXPECT_FALSE(extra.IsNested());
    eng.Step(0.5f);
    EXPECT_NEAR(late.v, 5, 1e-4f);  // still runs on its own
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
}

TEST_F(SequenceTest, SequenceKilledFromItsChildsCallbackStopsAtOnce) {
    Value a, b;
    Sequence seq;
    seq = Sequence::Create()
              .Append(Linear(a, 1, 0.25f).OnComplete([&] { seq.Kill(); }))
              .Join(Linear(b, 1, 0.5f).OnKill(Record("b kill")))
              .OnKill(Record("seq kill"));
    eng.Step(0.25f);
    EXPECT_EQ(events, (std::vector<std::string>{"b kill", "seq kill"}));
    EXPECT_FALSE(seq.IsActive());
    eng.Step(0.25f);
    EXPECT_LT(b.v, 1);
}

TEST_F(SequenceTest, MovesJoinedAndKilledMidwaySnapIntoPlace) {
    // Cards move together; a new move kills the previous tweens of each card, whose kill handler
    // puts the card at its place; the finished sequence then kills what is left.
    std::vector<Ref<GameObject>> cards;
    for (int i = 0; i < 3; ++i) cards.push_back(GameObject::Create("card"));
    bool animating = false;
    auto move = [&](float offset) {
        animating = true;
        Sequence seq = Sequence::Create();
        for (int i = 0; i < 3; ++i) {
            Transform& t = cards[i]->GetTransform();
            KillTweens(t);
            const float place = offset + 100.0f * static_cast<float>(i);
            seq.Join(LocalMoveY(t, place, 0.1f).OnKill([&t, place] {
                auto p = t.LocalPosition();
                p.y = place;
                t.SetLocalPosition(p);
            }));
        }
        seq.OnComplete([&] {
            for (auto& c : cards) KillTweens(c->GetTransform());
            animating = false;
        });
    };
    move(0);
    eng.Step(0.05f);
    move(1000);  // mid-move: the first move's cards snap to 0, 100, 200 first
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(cards[i]->GetTransform().LocalPosition().y, 100.0f * i);
    eng.Step(0.025f);
    EXPECT_TRUE(animating);
    for (int i = 0; i < 3; ++i) {
        const float y = cards[i]->GetTransform().LocalPosition().y;
        EXPECT_GT(y, 100.0f * i);
        EXPECT_LT(y, 1000 + 100.0f * i);
    }
    // The first sequence ends inside the next tick and kills the second move's tweens from its
    // handler: they snap into place, the second sequence runs out empty.
    eng.Step(0.025f);
    EXPECT_FALSE(animating);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(cards[i]->GetTransform().LocalPosition().y, 1000 + 100.0f * i);
    eng.Step(0.1f);
    EXPECT_EQ(TweenManager::Current().Count(), 0u);
}

TEST_F(SequenceTest, ChildrenFollowTheTimelineFrameByFrame) {
    // Children of every kind side by side, each frame checked: a plain run, a yoyo, one with an
    // update handler that kills a later sibling mid-frame, a nested sequence, one whose object
    // is destroyed mid-run.
    Value plain, yoyo, watched, doomed, first, second, orphan;
    Ref<GameObject> holder = GameObject::Create("holder");
    int updates = 0;
    Tween doomedTween = Linear(doomed, 10, 1).OnKill(Record("doomed kill"));
    Tween orphanTween = Linear(orphan, 10, 1).OnKill(Record("orphan kill")).SetTarget(holder);
    Sequence nested = Sequence::Create().Append(Linear(first, 10, 0.5f)).Append(Linear(second, 10, 0.5f));
    Sequence::Create()
        .Append(Linear(plain, 10, 1))
        .Join(Linear(yoyo, 10, 0.5f).SetLoops(2, LoopType::Yoyo))
        .Join(Linear(watched, 10, 1).OnUpdate([&] {
            ++updates;
            if (watched.v >= 5 && doomedTween.IsActive()) doomedTween.Kill();
        }))
        .Join(doomedTween)
        .Join(nested)
        .Join(orphanTween)
        .OnComplete(Record("seq complete"));
    eng.Step(0);  // the sequence joins the manager
    for (int frame = 1; frame <= 12; ++frame) {
        if (frame == 3) GameObject::Destroy(holder);  // gone once this frame ends
        eng.Step(0.1f);
        const float t = std::min(0.1f * static_cast<float>(frame), 1.0f);
        SCOPED_TRACE(frame);
        EXPECT_NEAR(plain.v, 10 * t, 1e-4f);
        EXPECT_NEAR(watched.v, 10 * t, 1e-4f);
        EXPECT_NEAR(yoyo.v, t <= 0.5f ? 20 * t : 20 * (1 - t), 1e-4f);
        EXPECT_NEAR(first.v, 10 * std::min(t, 0.5f) * 2, 1e-4f);
        EXPECT_NEAR(second.v, t <= 0.5f ? 0 : 20 * (t - 0.5f), 1e-4f);
        // Killed in the frame the watched value reached half way, before its own step.
        EXPECT_NEAR(doomed.v, 10 * std::min(t, 0.4f), 1e-4f);
        EXPECT_NEAR(orphan.v, 10 * std::min(t, 0.3f), 1e-4f);
        EXPECT_EQ(updates, 1 + std::min(frame, 10));  // the joining frame shows the start too
    }
    EXPECT_EQ(events, (std::vector<std::string>{"doomed kill", "seq complete"}));
}

TEST_F(SequenceTest, ShortAndLongTimelinesPlayAndDieInOrder) {
    // Up to two entries are held apart from longer timelines: both sides of the line, children
    // inserted latest first and callbacks between them.
    for (int children : {1, 2, 3, 5}) {
        SCOPED_TRACE(children);
        events.clear();
        std::vector<Value> values(static_cast<std::size_t>(children));
        Sequence seq = Sequence::Create();
        for (int i = 0; i < children; ++i) {
            const float start = 0.5f * static_cast<float>(children - 1 - i);
            const std::string name = std::to_string(i);
            seq.Insert(start, Linear(values[static_cast<std::size_t>(i)], 10, 0.5f).OnKill(Record("kill " + name)));
            seq.InsertCallback(start + 0.25f, Record("at " + name));
        }
        seq.OnKill(Record("seq kill"));
        const float length = 0.5f * static_cast<float>(children);
        eng.Step(0);
        eng.Step(length - 0.35f);  // inside the first-inserted child, which starts last
        for (int i = 0; i < children; ++i)
            EXPECT_NEAR(values[static_cast<std::size_t>(i)].v, i == 0 ? 3 : 10, 1e-4f) << i;
        std::vector<std::string> expected;
        for (int i = children - 1; i >= 0; --i) expected.push_back("at " + std::to_string(i));
        expected.pop_back();  // the first-inserted child's callback lies ahead
        EXPECT_EQ(events, expected);
        events.clear();
        seq.Kill();
        expected.clear();
        for (int i = 0; i < children; ++i) expected.push_back("kill " + std::to_string(i));
        expected.push_back("seq kill");
        EXPECT_EQ(events, expected);
    }
}

}  // namespace

/*
 * Checks which tweens KillTarget ends and how it counts them: plain ones, ones nested in
 * sequences, retargeted ones, and ones made or killed by handlers. Tests put tweens on objects,
 * kill by object, and read the returned count, IsActive on the kept handles and the order of names
 * in the fixture's events. The last test reads the manager's own counts instead, to show that
 * ended tweens do not linger there.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using namespace engine::tween;

namespace {

using Value = TweenedValue;

class KillTargetTest : public TweenTest {
protected:
    // Linear over one second, so from 0 the value is x times the seconds run: 0.5 s towards 10
    // gives 5.
    Tween MoveOf(const Ref<GameObject>& o, float x = 10) {
        return LocalMoveX(o->GetTransform(), x, 1).SetEase(EaseType::Linear);
    }
};

TEST_F(KillTargetTest, AmongManyObjectsOnlyTheTargetsTweensDie) {
    std::vector<Ref<GameObject>> objects;
    std::vector<Tween> plain, nested;
    for (int i = 0; i < 200; ++i) {
        objects.push_back(GameObject::Create());
        plain.push_back(MoveOf(objects.back()));
        nested.push_back(Scale(objects.back()->GetTransform(), 2, 1));
        Sequence::Create().Append(nested.back());
    }
    eng.Step(0.5f);
    // Two are counted, the plain move and the nested scale. The sequence around the scale has no
    // target, so it is not counted.
    EXPECT_EQ(KillTarget(objects[57]), 2);
    EXPECT_EQ(KillTarget(objects[57]), 0) << "nothing left to kill";
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(plain[i].IsActive(), i != 57) << i;
        EXPECT_EQ(nested[i].IsActive(), i != 57) << i;
    }
    eng.Step(0.25f);
    EXPECT_NEAR(objects[58]->GetTransform().LocalPosition().x, 7.5f, 1e-4f);
    EXPECT_FLOAT_EQ(objects[57]->GetTransform().LocalPosition().x, 5) << "stays where it was killed";
}

TEST_F(KillTargetTest, ASequenceOnTheTargetTakesItsChildrenAndCountsOnce) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    auto childA = MoveOf(a).OnKill(Record("child a kill"));
    auto childB = MoveOf(b).OnKill(Record("child b kill"));
    // childA and the sequence are both on a, but the child goes with its sequence, so the two add
    // only one to the count.
    auto seq = Sequence::Create().Append(childA).Join(childB).SetTarget(a).OnKill(Record("seq kill"));
    // A sequence without a target: only its child on the object dies, the rest runs on.
    auto otherA = Scale(a->GetTransform(), 2, 1);
    auto otherB = Scale(b->GetTransform(), 2, 1);
    auto free = Sequence::Create().Append(otherA).Join(otherB);
    eng.Step(0.25f);
    EXPECT_EQ(KillTarget(a), 2) << "the sequence (its children with it) and the nested scale";
    EXPECT_EQ(events, (std::vector<std::string>{"child a kill", "child b kill", "seq kill"}));
    EXPECT_FALSE(childB.IsActive()) << "a child on another object dies with its sequence";
    EXPECT_FALSE(otherA.IsActive());
    EXPECT_TRUE(otherB.IsActive());
    EXPECT_TRUE(free.IsActive());
}

TEST_F(KillTargetTest, KillsFromCallbacksAndTweensTheyCreate) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    Tween snap;
    // Killing a's move kills b's tweens from its handler and puts a new tween on a, which the
    // kill already under way leaves alone.
    auto moveA = MoveOf(a).OnKill([&] {
        events.push_back("a kill");
        EXPECT_EQ(KillTarget(b), 1);
        snap = MoveOf(a, 0);
    });
    auto moveB = MoveOf(b).OnKill(Record("b kill"));
    // A completion handler that kills a tween the same kill would reach next: it dies once and
    // counts with the handler's kill, not this one.
    Tween scaleA;
    // scaleA is still an empty handle here; the handler holds it by reference and sees the tween
    // assigned on the next line.
    auto stretchA = ScaleX(a->GetTransform(), 3, 2).OnComplete([&] { scaleA.Kill(); });
    scaleA = Scale(a->GetTransform(), 2, 1).OnKill(Record("scale kill"));
    eng.Step(0.25f);
    // Counts the move and the stretch. Completing matters here: at 0.25 s of its 2 s the stretch
    // is far from done, so its handler runs only because this kill completes it.
    EXPECT_EQ(KillTarget(a, true), 2);
    EXPECT_FALSE(stretchA.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"a kill", "b kill", "scale kill"}));
    EXPECT_FALSE(moveB.IsActive());
    EXPECT_TRUE(snap.IsActive());
    EXPECT_EQ(KillTarget(a), 1) << "the new tween is filed under a";
}

TEST_F(KillTargetTest, ARetargetedTweenIsFoundUnderItsNewObjectOnly) {
    auto a = GameObject::Create("a");
    auto b = GameObject::Create("b");
    Value v;
    // The second SetTarget has to take the tween away from a, not just add b.
    auto t = To(v.Get(), v.Set(), 1, 1).SetTarget(a).SetTarget(b);
    EXPECT_EQ(KillTarget(a), 0);
    EXPECT_TRUE(t.IsActive());
    EXPECT_EQ(KillTarget(b), 1);
}

TEST_F(KillTargetTest, DeadTweensLeaveTheIndex) {
    std::vector<Ref<GameObject>> objects;
    for (int i = 0; i < 50; ++i) objects.push_back(GameObject::Create());
    for (auto& o : objects) {
        MoveOf(o);                                         // runs out
        Sequence::Create().Append(Scale(o->GetTransform(), 2, 0.5f));   // nested, runs out with its sequence
    }
    KillTarget(objects[0]);
    GameObject::Destroy(objects[1]);                       // its tweens stop quietly
    // No frame has run since the kill, so objects[0] is still counted; its entry goes once frames
    // run.
    EXPECT_EQ(TweenManager::Current().TargetCount(), 50u);
    // 1.5 s in all, past the 1 s moves and the 0.5 s sequences.
    Frames(30);
    EXPECT_EQ(TweenManager::Current().Count(), 0u);
    EXPECT_EQ(TweenManager::Current().TargetCount(), 0u);
}

}  // namespace

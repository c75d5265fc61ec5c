/*
 * Drives game objects through creation, frames, deactivation and destruction, and compares the
 * exact list of component steps that ran. Probe components append to the shared g_events list, the
 * Lifecycle fixture empties it before each test, and tests clear it again midway when only later
 * steps matter. Creation and activity changes take effect inside the call, while Start, Update and
 * destruction need Frames to advance the engine. A group of tests builds new objects from inside
 * the dying steps, and the last two cover transform order and handles to destroyed objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/LogCheck.h"

namespace {

// Kept outside the probes so that the entries outlive them: OnDestroy is logged by a component
// that is gone when the test reads the list.
std::vector<std::string> g_events;

// Records every step the engine calls, tagged with its name.
class Probe : public engine::Component {
public:
    // The tag is the prefix of each entry, so a probe made with "c" logs c.Awake and can be told
    // apart from others in the same list.
    explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {}
    void Awake() override { g_events.push_back(tag_ + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag_ + ".OnEnable"); }
    void Start() override { g_events.push_back(tag_ + ".Start"); }
    void Update() override { g_events.push_back(tag_ + ".Update"); }
    void LateUpdate() override { g_events.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag_ + ".OnDestroy"); }

private:
    std::string tag_;
};

// Destroys its own object while being created, as a duplicate manager does.
class SelfDestroying : public Probe {
public:
    SelfDestroying() : Probe("d") {}
    // The base call comes first so that d.Awake is logged before the object is marked. Destroy
    // defers the removal, so this component is still there when the method returns.
    void Awake() override {
        Probe::Awake();
        engine::GameObject::Destroy(GetGameObject().Self());
    }
};

using Events = std::vector<std::string>;

class Lifecycle : public testsupport::EngineTest {
protected:
    // The list is cleared after the engine fixture is ready, so entries from an earlier test or
    // from the set-up itself cannot leak into the first comparison.
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

TEST_F(Lifecycle, StepsRunInOrderAcrossCreationFramesAndDestruction) {
    auto go = engine::GameObject::Create("a");
    go->AddComponent<Probe>();
    // Awake and OnEnable run inside AddComponent.
    EXPECT_EQ(g_events, (Events{"p.Awake", "p.OnEnable"}));
    // Start is held back to the first frame after the component was added and runs ahead of that
    // frame's Update.
    Frames(1);
    EXPECT_EQ(g_events, (Events{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
    // Cleared so that the next comparison holds only what Destroy and the following frame cause; a
    // p.Update there would mean a marked object was still being stepped.
    g_events.clear();
    engine::GameObject::Destroy(go);
    EXPECT_TRUE(go);  // still there until the end of the frame
    Frames(1);
    // Marked objects take no more per-frame steps.
    EXPECT_EQ(g_events, (Events{"p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(go);
}

TEST_F(Lifecycle, ActivityGatesEveryStep) {
    struct Case {
        const char* name;
        bool activeAtAdd;
        Events afterAdd;
        Events afterActivate;
    };
    const Case cases[] = {
        {"active", true, {"p.Awake", "p.OnEnable"}, {}},
        {"inactive", false, {}, {"p.Awake", "p.OnEnable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        auto go = engine::GameObject::Create("a");
        go->SetActive(c.activeAtAdd);
        go->AddComponent<Probe>();
        EXPECT_EQ(g_events, c.afterAdd);
        g_events.clear();
        // In the active case this sets a state the object already has, hence the empty
        // afterActivate list. In the inactive case it delivers the Awake and OnEnable that
        // AddComponent held back.
        go->SetActive(true);
        EXPECT_EQ(g_events, c.afterActivate);
        // The steps logged by this clean-up are dropped by the clear at the top of the next round.
        engine::GameObject::Destroy(go);
        Frames(1);
    }
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndStopsTheirUpdates) {
    auto parent = engine::GameObject::Create("parent");
    auto child = engine::GameObject::Create("child", parent);
    child->AddComponent<Probe>("c");
    Frames(1);
    g_events.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_events, (Events{"c.OnDisable"}));
    // ActiveSelf is the child's own flag, which the parent does not touch; ActiveInHierarchy also
    // takes the ancestors into account.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    g_events.clear();
    Frames(2);
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    // Waking happens once, so coming back gives OnEnable without a second Awake, and it does so
    // without a frame.
    EXPECT_EQ(g_events, (Events{"c.OnEnable"}));
}

// OnDisable is absent from the expected list too: it pairs with OnEnable, which never ran.
// OnDestroy still runs, because Awake did.
TEST_F(Lifecycle, ObjectDestroyedInAwakeNeverStartsOrUpdates) {
    auto go = engine::GameObject::Create("dup");
    auto comp = go->AddComponent<SelfDestroying>();
    Frames(2);
    // No OnEnable, Start or Update for an object already marked for destruction.
    EXPECT_EQ(g_events, (Events{"d.Awake", "d.OnDestroy"}));
    EXPECT_FALSE(go);
    EXPECT_FALSE(comp);
    EXPECT_TRUE(comp == nullptr);
}

TEST_F(Lifecycle, DestroyRemovesChildrenAndClearsEveryHandle) {
    auto parent = engine::GameObject::Create("parent");
    auto child = engine::GameObject::Create("child", parent);
    auto grandchild = engine::GameObject::Create("grandchild", child);
    auto comp = grandchild->AddComponent<Probe>("g");
    engine::GameObject::Destroy(child);
    // The mark reaches all descendants inside the Destroy call, before any frame has run.
    EXPECT_TRUE(grandchild->IsDestroying());
    Frames(1);
    EXPECT_TRUE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_FALSE(comp);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
}

// Builds something under its own object in its last steps, as a view that leaves a farewell
// toast behind might: what it builds must die with the object.
class BuildsWhileDying : public Probe {
public:
    // ChildThatBuildsAgain goes one level deeper, as its child uses ChildInOnDestroy and ends with
    // a plain Probe. WithoutEnd hands its own mode to each child, so every OnDestroy makes another
    // builder.
    enum class Builds { ChildInOnDestroy, ComponentInOnDisable, ChildThatBuildsAgain, WithoutEnd };
    explicit BuildsWhileDying(Builds what) : Probe("b"), what_(what) {}
    void OnDisable() override {
        Probe::OnDisable();
        if (what_ == Builds::ComponentInOnDisable) GetGameObject().AddComponent<Probe>("late");
    }
    void OnDestroy() override {
        Probe::OnDestroy();
        // This mode has already built its part in OnDisable. Without the return, the last branch
        // below would add a child as well.
        if (what_ == Builds::ComponentInOnDisable) return;
        // The dying object can still be a parent here. The new child is not marked at birth, so it
        // gets Awake and OnEnable at once and then its own OnDisable and OnDestroy.
        auto child = engine::GameObject::Create("late", GetGameObject().Self());
        if (what_ == Builds::ChildThatBuildsAgain)
            child->AddComponent<BuildsWhileDying>(Builds::ChildInOnDestroy);
        else if (what_ == Builds::WithoutEnd)
            child->AddComponent<BuildsWhileDying>(Builds::WithoutEnd);
        else
            child->AddComponent<Probe>("late");
    }

private:
    Builds what_;
};

struct BuildsWhileDyingCase {
    // Also the suffix of the generated test name, where GoogleTest accepts only letters, digits
    // and underscores.
    const char* name;
    BuildsWhileDying::Builds builds;
    Events events;  // every step from the Destroy on
};

class BuiltWhileDying : public Lifecycle, public ::testing::WithParamInterface<BuildsWhileDyingCase> {};

TEST_P(BuiltWhileDying, DiesWithTheObjectAfterItsOwnLastSteps) {
    auto parent = engine::GameObject::Create("parent");
    auto dying = engine::GameObject::Create("dying", parent);
    dying->AddComponent<BuildsWhileDying>(GetParam().builds);
    // Gets Start and the first updates out of the way before the clear.
    Frames(1);
    g_events.clear();
    engine::GameObject::Destroy(dying);
    // The second frame is there to expose leftovers: an object that survived the first would log
    // Start or Update and spoil the list.
    Frames(2);
    EXPECT_EQ(g_events, GetParam().events);
    EXPECT_FALSE(dying);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0u);
    // Nothing built while dying is left in the scene, with or without its parent.
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<Probe>().empty());
}

TEST_F(Lifecycle, AnObjectThatBuildsWithoutEndWhileDyingIsStillFreed) {
    auto dying = engine::GameObject::Create("endless");
    dying->AddComponent<BuildsWhileDying>(BuildsWhileDying::Builds::WithoutEnd);
    Frames(1);
    // Set up before the destruction so that it is in place when the error is logged. The step list
    // is not compared in this test, only that the object and every Probe are gone.
    testsupport::ExpectLog endless(engine::LogLevel::Error,
                                   "World: 'endless' kept making objects while it was destroyed; 1 components are "
                                   "freed without their last steps");
    engine::GameObject::Destroy(dying);
    Frames(2);
    EXPECT_FALSE(dying);
    EXPECT_TRUE(engine::SceneManager::FindObjectsOfType<Probe>().empty());
}

// Both builders in the last row log under the tag b: the first two entries are the dying object's,
// the next four its child's, and the late ones belong to the probe made in that child's OnDestroy.
// WithoutEnd has a test of its own because it has no natural last entry.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, BuiltWhileDying,
    ::testing::Values(
        BuildsWhileDyingCase{"AChildInOnDestroy", BuildsWhileDying::Builds::ChildInOnDestroy,
                             {"b.OnDisable", "b.OnDestroy", "late.Awake", "late.OnEnable", "late.OnDisable",
                              "late.OnDestroy"}},
        BuildsWhileDyingCase{"AComponentInOnDisable", BuildsWhileDying::Builds::ComponentInOnDisable,
                             // the object is already dying, so the new component only wakes and ends
                             {"b.OnDisable", "late.Awake", "b.OnDestroy", "late.OnDestroy"}},
        BuildsWhileDyingCase{"AChildThatBuildsInItsOwnOnDestroy", BuildsWhileDying::Builds::ChildThatBuildsAgain,
                             {"b.OnDisable", "b.OnDestroy", "b.Awake", "b.OnEnable", "b.OnDisable", "b.OnDestroy",
                              "late.Awake", "late.OnEnable", "late.OnDisable", "late.OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    class Spawner : public engine::Component {
    public:
        void Update() override {
            if (!spawned) GetGameObject().AddComponent<Probe>("late");
            spawned = true;
        }
        // Update runs again in the second frame, and this keeps it from adding a second probe.
        bool spawned = false;
    };
    auto go = engine::GameObject::Create("a");
    go->AddComponent<Spawner>();
    Frames(1);
    // Awake and OnEnable ran inside AddComponent, but the probe joined neither the Update nor the
    // LateUpdate of the frame that was under way.
    EXPECT_EQ(g_events, (Events{"late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_events, (Events{"late.Awake", "late.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentWaitsForItsStart) {
    auto go = engine::GameObject::Create("a");
    auto p = go->AddComponent<Probe>();
    // Disabled before its first frame, so Start is still owed. It stays owed through the two
    // frames below and runs in the first frame after enabling, ahead of Update.
    p->SetEnabled(false);
    g_events.clear();
    Frames(2);
    EXPECT_TRUE(g_events.empty());
    p->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(g_events, (Events{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(Lifecycle, TransformHierarchyOrderAndWorldPosition) {
    auto root = engine::GameObject::Create("root");
    auto a = engine::GameObject::Create("a", root);
    auto b = engine::GameObject::Create("b", root);
    auto c = engine::GameObject::Create("c", root);
    // The order goes from a, b, c to c, a, b, which puts a at index 1. Moving b to the front then
    // gives b, c, a.
    c->GetTransform().SetSiblingIndex(0);
    EXPECT_EQ(root->GetTransform().Child(0), c);
    EXPECT_EQ(a->GetTransform().SiblingIndex(), 1);
    b->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root->GetTransform().Child(0), b);
    root->GetTransform().SetLocalPosition({10, 20, 0});
    root->GetTransform().SetLocalScale({2, 2, 1});
    a->GetTransform().SetLocalPosition({5, 5, 0});
    // The parent's scale applies to the local position before its own position is added: 10 + 2 *
    // 5 = 20 and 20 + 2 * 5 = 30.
    EXPECT_EQ(a->GetTransform().Position(), (engine::Vec3{20, 30, 0}));
    // A parent cannot move under its own child.
    root->GetTransform().SetParent(a);
    EXPECT_FALSE(root->GetTransform().Parent());
}

// Equality follows the living object, so two handles that differed while their objects lived
// become equal once both are gone. A Ref therefore cannot tell two destroyed objects apart.
TEST_F(Lifecycle, RefsCompareEqualToNoneOnceDestroyed) {
    auto a = engine::GameObject::Create("a");
    auto b = engine::GameObject::Create("b");
    engine::Ref<engine::GameObject> copy = a;
    EXPECT_TRUE(copy == a);
    EXPECT_FALSE(a == b);
    engine::GameObject::Destroy(a);
    engine::GameObject::Destroy(b);
    Frames(1);
    EXPECT_TRUE(copy == engine::Ref<engine::GameObject>());
    EXPECT_TRUE(a == b);  // both read as none
    // IsSet records that the handle was once given an object, so it stays true where Get returns
    // null.
    EXPECT_TRUE(copy.IsSet());
    EXPECT_EQ(copy.Get(), nullptr);
}

}  // namespace

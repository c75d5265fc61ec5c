// What a frame steps when the hierarchy changes in the middle of it: the frame keeps the
// components it began with, and a change shows in the next frame in the same order as ever.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using Events = std::vector<std::string>;
// Shared by every component in these tests, which append to it as they step. Frame() empties it
// first, so what is recorded outside a frame, such as an Awake from Add(), is dropped.
Events g_events;

// Records its steps; its Update runs the given action once, in the frame it is armed for.
class Actor : public engine::Component {
public:
    explicit Actor(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { g_events.push_back(tag_ + ".Awake"); }
    void Start() override { g_events.push_back(tag_ + ".Start"); }
    void Update() override {
        g_events.push_back(tag_ + ".Update");
        // The member is emptied before the call, so the action runs once, and from a temporary,
        // even where it destroys this very component.
        if (action) std::exchange(action, nullptr)();
    }
    void LateUpdate() override { g_events.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag_ + ".OnDestroy"); }
    std::function<void()> action;

private:
    std::string tag_;
};

// Steps only late: its Update is the base one.
class LateOnly : public engine::Component {
public:
    void LateUpdate() override { g_events.push_back("late.LateUpdate"); }
};

class FrameSteps : public testsupport::EngineTest {
public:
    // The latest actor added under each tag. A Ref to a destroyed actor tests false, which the
    // clean-up in the first test relies on.
    std::map<std::string, engine::Ref<Actor>> actors;

    // With no parent the object becomes a root after those already there, so actors step in the
    // order they were added. On an active object Awake is recorded inside this call, not in the
    // next frame.
    engine::Ref<Actor> Add(const std::string& tag, engine::Ref<engine::GameObject> parent = {}) {
        auto object = engine::GameObject::Create(tag, parent);
        return actors[tag] = object->AddComponent<Actor>(tag);
    }
    // Runs one frame and returns its steps.
    Events Frame() {
        g_events.clear();
        Frames(1);
        return g_events;
    }
};

// Each case takes three frames: one to get the Starts out of the way, one in which a's Update
// makes the change, and one that shows its lasting effect. Destroyed components stop stepping at
// once, but their OnDisable and OnDestroy come only after the frame's last LateUpdate.
TEST_F(FrameSteps, ChangesDuringUpdateKeepTheFramesListAndShowInTheNext) {
    struct Case {
        const char* name;
        // Done by a's Update in the second frame.
        std::function<void(FrameSteps&)> change;
        Events during;
        Events next;
    };
    const Case cases[] = {
        {"destroying a later one skips its steps",
         [](FrameSteps& t) { engine::GameObject::Destroy(t.actors["c"]->GetGameObject().Self()); },
         {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "c.OnDisable", "c.OnDestroy"},
         {"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}},
        {"destroying an earlier one is the same",
         [](FrameSteps& t) { engine::Component::Destroy(t.actors["a"]); },
         {"a.Update", "b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate", "a.OnDisable", "a.OnDestroy"},
         {"b.Update", "c.Update", "b.LateUpdate", "c.LateUpdate"}},
        {"an added one waits for the next frame, then steps last",
         [](FrameSteps& t) { t.Add("d"); },
         {"a.Update", "d.Awake", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"},
         {"d.Start", "a.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate",
          "d.LateUpdate"}},
        {"disabling a later one skips it until enabled",
         [](FrameSteps& t) { t.actors["b"]->SetEnabled(false); },
         {"a.Update", "b.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate"},
         {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
        {"disabled and enabled again before its turn, it steps",
         [](FrameSteps& t) {
             // Actor does not record OnEnable, so c.OnDisable is the only trace of this pair; c
             // then updates in its usual place.
             t.actors["c"]->SetEnabled(false);
             t.actors["c"]->SetEnabled(true);
         },
         {"a.Update", "c.OnDisable", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"},
         {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}},
        {"a deactivated object stops at once",
         [](FrameSteps& t) { t.actors["b"]->GetGameObject().SetActive(false); },
         {"a.Update", "b.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate"},
         {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
        {"moved first among the roots, it steps first from the next frame",
         [](FrameSteps& t) { t.actors["c"]->GetTransform().SetAsFirstSibling(); },
         {"a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"},
         {"c.Update", "a.Update", "b.Update", "c.LateUpdate", "a.LateUpdate", "b.LateUpdate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Add("a");
        Add("b");
        Add("c");
        g_events.clear();
        EXPECT_EQ(Frame(), (Events{"a.Start", "b.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate",
                                   "b.LateUpdate", "c.LateUpdate"}));
        // Set only after the first frame, so the change falls in the second. The action runs
        // within this iteration, while the captured case is still alive.
        actors["a"]->action = [this, &c] { c.change(*this); };
        EXPECT_EQ(Frame(), c.during);
        EXPECT_EQ(Frame(), c.next);
        for (auto& [tag, actor] : actors)
            if (actor) engine::GameObject::Destroy(actor->GetGameObject().Self());
        // Destruction completes at the end of a frame, so one more is run to keep the old actors
        // out of the next case.
        Frames(1);
        actors.clear();
    }
}

TEST_F(FrameSteps, AnObjectActivatedDuringUpdateStartsInTheNextFrame) {
    auto a = Add("a");
    auto sleeper = engine::GameObject::Create("s");
    // Deactivated before the component is added, so Awake is held back until the activation.
    sleeper->SetActive(false);
    sleeper->AddComponent<Actor>("s");
    Frame();
    a->action = [sleeper] { sleeper->SetActive(true); };
    EXPECT_EQ(Frame(), (Events{"a.Update", "s.Awake", "a.LateUpdate"}));
    // s comes after a among the roots, yet its Start precedes a.Update: pending Starts run before
    // the first Update.
    EXPECT_EQ(Frame(), (Events{"s.Start", "a.Update", "s.Update", "a.LateUpdate", "s.LateUpdate"}));
}

TEST_F(FrameSteps, ObjectsAddedOrDestroyedBetweenFramesAreFoundAtOnce) {
    auto a = Add("a");
    Frame();
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Actor>().size(), 1u);
    auto b = Add("b");
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Actor>(), (std::vector<engine::Ref<Actor>>{a, b}));
    // No frame runs before the query that follows, so the result cannot depend on end-of-frame
    // destruction.
    engine::Component::Destroy(a);
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Actor>(), (std::vector<engine::Ref<Actor>>{b}));
}

TEST_F(FrameSteps, AComponentKeepingTheBaseUpdateStillStepsLate) {
    engine::GameObject::Create("late")->AddComponent<LateOnly>();
    // Three frames show that the late step goes on after the base Update has had its turn.
    // LateOnly records nothing else, so even the first frame has just one event.
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Frame(), (Events{"late.LateUpdate"}));
}

}  // namespace

// The frame lists place and take out only what changed, and step and draw exactly as lists built
// whole would: every case runs twice, once with the kept lists and once building them whole at
// every change, and the two runs must step the same components in the same order; after every
// frame, and right after every change made during one, the kept lists must equal a whole build.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using Events = std::vector<std::string>;
Events g_events;

// Records its steps under its tag; may draw (at a render order that can change) and may run an
// action once from its Update or LateUpdate.
class Actor : public engine::Component {
public:
    Actor(std::string tag, bool draws, int order) : tag(std::move(tag)), draws_(draws), order(order) {}
    void Awake() override { g_events.push_back(tag + ".Awake"); }
    void OnEnable() override { g_events.push_back(tag + ".OnEnable"); }
    void Start() override { g_events.push_back(tag + ".Start"); }
    void Update() override {
        g_events.push_back(tag + ".Update");
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override {
        g_events.push_back(tag + ".LateUpdate");
        if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
    }
    void OnDisable() override { g_events.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(tag + ".OnDestroy"); }
    bool WantsRender() const override { return draws_; }
    int RenderOrder() const override { return order; }

    std::string tag;
    std::function<void()> onUpdate, onLateUpdate;

private:
    bool draws_;

public:
    int order;
};

// Steps only late: its Update is the base one, so the update list lets it go after one frame.
class LateOnly : public Actor {
public:
    using Actor::Actor;
    void Update() override { Component::Update(); }
};

std::string TagOf(const engine::Component* c) {
    auto* actor = dynamic_cast<const Actor*>(c);
    return actor ? actor->tag : "?";
}

// The lists by tag, so a difference reads as names.
std::map<std::string, std::vector<std::string>> Named(const engine::FrameLists::Contents& lists) {
    auto tags = [](const std::vector<engine::Component*>& list) {
        std::vector<std::string> out;
        for (auto* c : list) out.push_back(TagOf(c));
        return out;
    };
    return {{"active", tags(lists.active)},
            {"starting", tags(lists.starting)},
            {"updating", tags(lists.updating)},
            {"lateUpdating", tags(lists.lateUpdating)},
            {"drawers", tags(lists.drawers)}};
}

class KeptLists : public testsupport::EngineTest {
public:
    std::map<std::string, engine::Ref<Actor>> actors;

    engine::Ref<Actor> Add(const std::string& tag, engine::Ref<engine::GameObject> parent = {}, bool draws = false,
                           int order = 0) {
        auto object = engine::GameObject::Create(tag, parent);
        return actors[tag] = object->AddComponent<Actor>(tag, draws, order);
    }
    engine::Ref<engine::GameObject> Object(const std::string& tag) { return actors.at(tag)->GetGameObject().Self(); }

    // A fresh engine, kept lists or lists built whole at every change.
    void Restart(bool wholeAtEveryChange) {
        actors.clear();
        engine_.reset();
        engine::Random::InitState(12345);
        engine_ = std::make_unique<engine::Engine>(Options());
        Eng().BuildListsWholeAtEveryChange(wholeAtEveryChange);
    }
    // Between frames: every list as a whole build gives it.
    void ExpectKeptListsWhole(const std::string& when) {
        EXPECT_EQ(Named(Eng().KeptLists()), Named(Eng().ListsBuiltWhole())) << when;
    }
    // During a frame: what a query reads (the active components, the drawers) is up to date.
    void ExpectViewWhole(const std::string& when) {
        const auto kept = Named(Eng().KeptLists()), whole = Named(Eng().ListsBuiltWhole());
        EXPECT_EQ(kept.at("active"), whole.at("active")) << when;
        EXPECT_EQ(kept.at("drawers"), whole.at("drawers")) << when;
    }
    Events Frame() {
        g_events.clear();
        Frames(1);
        return g_events;
    }

    // Roots a (drawing at 2), b with children b1 and b2 (b2 drawing at 1), c (steps late only,
    // drawing at 1), d inactive with its child d1; k kept across loads (drawing at 0).
    void BuildStart() {
        Add("a", {}, true, 2);
        auto b = Add("b");
        Add("b1", Object("b"));
        Add("b2", Object("b"), true, 1);
        auto c = engine::GameObject::Create("c");
        actors["c"] = c->AddComponent<LateOnly>("c", true, 1);
        auto d = Add("d");
        Add("d1", Object("d"));
        d->GetGameObject().SetActive(false);
        Add("k", {}, true, 0)->GetGameObject().DontDestroyOnLoad();
    }
};

enum class When { BetweenFrames, InUpdate, InLateUpdate };

struct Case {
    const char* name;
    std::function<void(KeptLists&)> change;
};

const Case kCases[] = {
    {"AddRoot", [](KeptLists& t) { t.Add("e", {}, true, 1); }},
    {"AddChildOfInactive", [](KeptLists& t) { t.Add("d2", t.Object("d")); }},
    {"AddComponentToObject",
     [](KeptLists& t) { t.actors["b.second"] = t.Object("b")->AddComponent<Actor>("b.second", true, -1); }},
    {"DestroyObjectWithChildren", [](KeptLists& t) { engine::GameObject::Destroy(t.Object("b")); }},
    {"DestroyComponent", [](KeptLists& t) { engine::Component::Destroy(t.actors["b2"]); }},
    {"DestroyKept", [](KeptLists& t) { engine::GameObject::Destroy(t.Object("k")); }},
    {"DeactivateParent", [](KeptLists& t) { t.Object("b")->SetActive(false); }},
    {"ActivateParent", [](KeptLists& t) { t.Object("d")->SetActive(true); }},
    {"DeactivateAndActivateAgain",
     [](KeptLists& t) {
         t.Object("a")->SetActive(false);
         t.Object("a")->SetActive(true);
     }},
    {"ReparentUnderInactive", [](KeptLists& t) { t.Object("a")->GetTransform().SetParent(t.Object("d")); }},
    {"ReparentToRoot", [](KeptLists& t) { t.Object("b2")->GetTransform().SetParent({}); }},
    {"MoveRootFirst", [](KeptLists& t) { t.Object("c")->GetTransform().SetAsFirstSibling(); }},
    {"MoveRootToMiddle", [](KeptLists& t) { t.Object("a")->GetTransform().SetSiblingIndex(1); }},
    {"ReorderChildren", [](KeptLists& t) { t.Object("b2")->GetTransform().SetAsFirstSibling(); }},
    {"MoveToKeptScene", [](KeptLists& t) { t.Object("a")->DontDestroyOnLoad(); }},
    {"ReparentIntoKeptScene", [](KeptLists& t) { t.Object("b")->GetTransform().SetParent(t.Object("k")); }},
    {"AddThenDestroy",
     [](KeptLists& t) {
         t.Add("e", {}, true, 3);
         engine::GameObject::Destroy(t.Object("e"));
     }},
    {"ChangeRenderOrderThenAddDrawer",
     [](KeptLists& t) {
         t.actors["a"]->order = -5;
         t.Add("e", {}, true, 0);
     }},
    {"DisableComponent", [](KeptLists& t) { t.actors["b1"]->SetEnabled(false); }},
    {"MoveRootFirstThirtyTimes",
     [](KeptLists& t) {
         // Each move halves the room before the first object: the scene numbers its objects afresh.
         for (int i = 0; i < 30; ++i) t.Object(i % 2 ? "c" : "a")->GetTransform().SetAsFirstSibling();
     }},
    {"AddMoreThanPlacedOneByOne",
     [](KeptLists& t) {
         for (std::size_t i = 0; i <= engine::FrameLists::kMostPlacedOneByOne; ++i)
             t.Add("many" + std::to_string(i), {}, i % 3 == 0, static_cast<int>(i % 4));
     }},
    {"MoreChangesThanAreNoted",
     [](KeptLists& t) {
         for (std::size_t i = 0; i <= engine::FrameLists::kMostNoted; ++i) t.Object("a")->SetActive(i % 2 == 1);
     }},
    {"LoadScene", [](KeptLists&) { engine::SceneManager::LoadScene("Next"); }},
};

class KeptListsCase : public KeptLists, public ::testing::WithParamInterface<std::tuple<Case, When>> {
public:
    // Three frames around the change; returns every step of the run.
    Events Run(bool wholeAtEveryChange) {
        const auto& [c, when] = GetParam();
        Restart(wholeAtEveryChange);
        engine::SceneManager::Register("Next", [this] { Add("n", {}, true, 1); });
        BuildStart();
        Events run = Frame();
        auto change = [this, c = c] {
            c.change(*this);
            ExpectViewWhole("right after the change");
        };
        switch (when) {
            case When::BetweenFrames: change(); break;
            case When::InUpdate: actors["b1"]->onUpdate = change; break;
            case When::InLateUpdate: actors["b1"]->onLateUpdate = change; break;
        }
        for (int frame = 0; frame < 3; ++frame) {
            for (auto& e : Frame()) run.push_back(e);
            run.push_back("--");
            ExpectKeptListsWhole("after frame " + std::to_string(frame));
        }
        return run;
    }
};

TEST_P(KeptListsCase, StepsAsListsBuiltWholeDo) {
    const Events kept = Run(false);
    const Events whole = Run(true);
    EXPECT_EQ(kept, whole);
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptListsCase,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(When::BetweenFrames, When::InUpdate,
                                                              When::InLateUpdate)),
                         [](const auto& info) {
                             const When when = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (when == When::BetweenFrames ? "_BetweenFrames"
                                     : when == When::InUpdate    ? "_InUpdate"
                                                                 : "_InLateUpdate");
                         });

// A long run of changes drawn from a seeded source, some between frames and some from inside
// one: adds, removes, activation, reparenting, moves among the roots and to the kept scene.
class RandomChanges : public KeptLists {
public:
    std::vector<std::string> tags;
    int made = 0;

    engine::Ref<Actor> PickActor() {
        for (int tries = 0; tries < 8 && !tags.empty(); ++tries) {
            const auto& tag = tags[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tags.size())))];
            if (auto it = actors.find(tag); it != actors.end() && it->second) return it->second;
        }
        return {};
    }
    engine::Ref<engine::GameObject> Pick() {
        auto actor = PickActor();
        return actor ? actor->GetGameObject().Self() : engine::Ref<engine::GameObject>{};
    }
    void Change() {
        const int kind = engine::Random::Range(0, 9);
        auto actor = PickActor();
        auto target = actor ? actor->GetGameObject().Self() : engine::Ref<engine::GameObject>{};
        if (kind <= 1 || !target) {
            const std::string tag = "o" + std::to_string(made++);
            Add(tag, kind == 1 ? target : engine::Ref<engine::GameObject>{}, made % 2 == 0, made % 3);
            tags.push_back(tag);
            return;
        }
        switch (kind) {
            case 2: engine::GameObject::Destroy(target); break;
            case 3: target->SetActive(!target->ActiveSelf()); break;
            case 4: target->GetTransform().SetParent(Pick()); break;
            case 5: target->GetTransform().SetSiblingIndex(engine::Random::Range(0, 6)); break;
            case 6: target->DontDestroyOnLoad(); break;
            case 7: actor->order = engine::Random::Range(-2, 3); break;
            default: {
                const std::string tag = "o" + std::to_string(made++);
                actors[tag] = target->AddComponent<Actor>(tag, true, made % 3);
                break;
            }
        }
    }
    Events Run(bool wholeAtEveryChange) {
        Restart(wholeAtEveryChange);
        tags.clear();
        made = 0;
        Events run;
        for (int frame = 0; frame < 300; ++frame) {
            const int between = engine::Random::Range(0, 3);
            for (int i = 0; i < between; ++i) Change();
            if (auto actor = PickActor(); actor && engine::Random::Range(0, 2) == 0)
                actor->onUpdate = [this] {
                    Change();
                    ExpectViewWhole("right after a change inside a frame");
                };
            for (auto& e : Frame()) run.push_back(e);
            ExpectKeptListsWhole("after frame " + std::to_string(frame));
            if (HasFailure()) break;
        }
        return run;
    }
};

TEST_F(RandomChanges, StepAsListsBuiltWholeDo) {
    const Events kept = Run(false);
    const Events whole = Run(true);
    ASSERT_GT(kept.size(), 3000u) << "the run stepped its components";
    EXPECT_EQ(kept, whole);
}

}  // namespace

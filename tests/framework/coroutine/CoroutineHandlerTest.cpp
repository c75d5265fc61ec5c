/*
 * Checks the registry that runs routines by name under an owner, or under a runner object when no
 * owner is given. A run takes its first step inside the call and goes on as the fixture advances
 * frames, leaving its trace in a shared log that the tests compare. The registry keeps a node for
 * each name and owner, and the overwrite flag decides whether a running node is returned or
 * replaced. Pausing, stopping, scene changes and destroyed owners or guards are then checked by
 * what the log stops receiving.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Trackable.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "framework/toolkit/Toolkit.h"
#include "support/EngineFixture.h"

namespace {

using engine::Routine;
using Parvell::Core::CoroutineHandler;

// Shared by all routines here and cleared before each test; its order is the order in which steps
// ran.
std::vector<std::string> g_log;

// Two classes with a routine of the same method name, as the game has.
class AdLoaderA : public engine::Component {
public:
    Routine LoadAd() {
        g_log.push_back("A-start");
        co_yield engine::WaitForSeconds{1};
        g_log.push_back("A-end");
    }
    Routine Count(int n) {
        g_log.push_back("count-" + std::to_string(n));
        co_yield engine::WaitForSeconds{1};
        g_log.push_back("count-end-" + std::to_string(n));
    }
    // Never ends by itself, so further ticks show that a run is still being resumed.
    Routine Ticker() {
        for (int i = 0;; ++i) {
            g_log.push_back("tick-" + std::to_string(i));
            co_yield engine::NextFrame{};
        }
    }
    // Ends within its first step, so its run is already over when the call that started it
    // returns.
    Routine Quick() {
        g_log.push_back("quick");
        co_return;
    }
};
class AdLoaderB : public engine::Component {
public:
    Routine LoadAd() {
        g_log.push_back("B-start");
        co_yield engine::WaitForSeconds{1};
    }
};

class Registry : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The registry is static and outlives a test, so nodes left by an earlier test have to be
        // dropped first.
        CoroutineHandler::Reset();
        g_log.clear();
        engine::SceneManager::Register("Next", [] {});
        auto keeper = engine::GameObject::Create("owner");
        // Keeps the owner alive across scene loads, so those tests see what happens to the
        // routines and not to a destroyed owner.
        keeper->DontDestroyOnLoad();
        a = keeper->AddComponent<AdLoaderA>();
        b = keeper->AddComponent<AdLoaderB>();
    }
    CoroutineHandler::Owner Owner() { return a->Self<engine::Component>(); }
    engine::Ref<AdLoaderA> a;
    engine::Ref<AdLoaderB> b;
};

TEST_F(Registry, RunningNameIsReturnedOrReplacedByOverwrite) {
    auto first = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), false, Owner());
    // With overwrite off, a name that is still running hands back its handle and starts nothing,
    // hence the single "A-start".
    auto second = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), false, Owner());
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A-start"}));
    // Overwrite stops the old run and puts the new one in the same node, so one node remains and
    // the first handle is no longer found.
    auto third = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), true, Owner());
    EXPECT_NE(third, first);
    EXPECT_FALSE(first.IsRunning());
    auto nodes = CoroutineHandler::NodesOf(Owner());
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0]->coroutine(), third);
    EXPECT_EQ(CoroutineHandler::Search(first, Owner()), (std::pair<bool, int>{false, -1}));
    // Long enough for the one-second wait; only the replacement reaches "A-end".
    Frames(70);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A-start", "A-start", "A-end"}));
}

TEST_F(Registry, EndedNodeIsReusedInItsPlaceAndIsFinishFollowsIt) {
    // Quick takes place 0 and LoadAd place 1. Rerunning LoadAd after it has ended reuses place 1,
    // and the old handle h stops being known.
    auto quick = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Quick), true, Owner());
    auto h = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), true, Owner());
    EXPECT_FALSE(CoroutineHandler::IsFinish(h, Owner()));
    Frames(61);
    EXPECT_TRUE(CoroutineHandler::IsFinish(h, Owner()));
    EXPECT_TRUE(CoroutineHandler::IsFinish(quick, Owner()));
    auto again = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), false, Owner());
    EXPECT_NE(again, h);
    EXPECT_EQ(CoroutineHandler::Search(again, Owner()), (std::pair<bool, int>{true, 1}));
    EXPECT_FALSE(CoroutineHandler::Search(h, Owner()).first);
    EXPECT_TRUE(CoroutineHandler::StopCoroutine(again, Owner()));
    // False here does not mean running: a handle that is not found gives false as well.
    EXPECT_FALSE(CoroutineHandler::IsFinish(again, Owner()));  // no longer found
}

TEST_F(Registry, StopEndsTheRunAtOnceAndOnlyOnce) {
    auto h = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), true, Owner());
    EXPECT_TRUE(CoroutineHandler::StopCoroutine(h, Owner()));
    // The first stop removed the node, so a second one finds nothing and returns false.
    EXPECT_FALSE(CoroutineHandler::StopCoroutine(h, Owner()));
    Frames(70);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A-start"}));
    EXPECT_FALSE(CoroutineHandler::StopCoroutines(b->Self<engine::Component>()));  // never ran anything
    auto h2 = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Ticker), true, Owner());
    EXPECT_TRUE(CoroutineHandler::StopCoroutines(Owner()));
    EXPECT_FALSE(CoroutineHandler::IsPause(h2, Owner()));
    EXPECT_FALSE(CoroutineHandler::StopCoroutine(h2, Owner()));
}

TEST_F(Registry, PauseKeepsThePlaceAndRestartGoesOnFromIt) {
    auto h = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Ticker), true, Owner());
    // Starting logs tick-0 and two frames log tick-1 and tick-2; the five paused frames add
    // nothing.
    Frames(2);
    EXPECT_TRUE(CoroutineHandler::PauseCoroutine(h, Owner()));
    EXPECT_TRUE(CoroutineHandler::IsPause(h, Owner()));
    EXPECT_FALSE(CoroutineHandler::PauseCoroutine(h, Owner()));
    Frames(5);
    EXPECT_EQ(g_log.back(), "tick-2");
    EXPECT_TRUE(CoroutineHandler::RestartCoroutine(h, Owner()));
    EXPECT_FALSE(CoroutineHandler::IsPause(h, Owner()));
    // Restarting takes a step at once, so tick-3 is there before a frame has passed, and the
    // counter goes on from where it was.
    EXPECT_EQ(g_log.back(), "tick-3");
    Frames(1);
    EXPECT_EQ(g_log.back(), "tick-4");
    EXPECT_FALSE(CoroutineHandler::IsFinish(h, Owner()));
    // The restarted run is still the node's: stopping by the first handle ends it.
    EXPECT_TRUE(CoroutineHandler::StopCoroutine(h, Owner()));
    Frames(3);
    EXPECT_EQ(g_log.back(), "tick-4");
}

TEST_F(Registry, StopAllAlsoStopsPausedNodes) {
    auto h = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Ticker), true, Owner());
    CoroutineHandler::PauseAllCoroutines();
    EXPECT_TRUE(CoroutineHandler::IsPause(h, Owner()));
    CoroutineHandler::StopAllCoroutines();
    EXPECT_TRUE(CoroutineHandler::NodesOf(Owner()).empty());
    // Stopping removed the paused node, so there is nothing to restart and the log keeps its
    // single tick.
    CoroutineHandler::RestartAllCoroutines();
    Frames(3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"tick-0"}));
}

TEST_F(Registry, SameMethodNameInTwoClassesSharesOneRegistration) {
    auto first = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), false, Owner());
    // Within an owner the key is the bare method name, without the class. The second call
    // therefore gets the run of AdLoaderA, and AdLoaderB's routine never starts.
    auto second = CoroutineHandler::Run(PARVELL_ROUTINE(b.Get(), LoadAd), false, Owner());
    EXPECT_EQ(first, second);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A-start"}));
}

TEST_F(Registry, ArgumentsTravelWithTheRunAndAreDroppedWhenNothingStarts) {
    CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Count), 1, false, Owner());
    // Count(1) is still waiting, so the argument 2 is dropped with the call that carried it.
    CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Count), 2, false, Owner());
    EXPECT_EQ(g_log, (std::vector<std::string>{"count-1"}));
    CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Count), 3, true, Owner());
    Frames(61);
    EXPECT_EQ(g_log, (std::vector<std::string>{"count-1", "count-3", "count-end-3"}));
    // Overwrite is off, but the run with 3 has ended, so the node is free and takes the new
    // argument; the node count stays at 1.
    CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Count), 4, false, Owner());
    EXPECT_EQ(g_log.back(), "count-4");
    EXPECT_EQ(CoroutineHandler::NodesOf(Owner()).size(), 1u);
}

TEST_F(Registry, IndependentRunsGoSideBySideUnderIncreasingKeys) {
    // Independent runs are not matched by name: the same routine starts twice and each run gets
    // its own key, one higher than the last.
    const int k1 = CoroutineHandler::IndependentRun(PARVELL_ROUTINE(a.Get(), LoadAd));
    const int k2 = CoroutineHandler::IndependentRun(PARVELL_ROUTINE(a.Get(), LoadAd));
    const int k3 = CoroutineHandler::IndependentRun(PARVELL_ROUTINE(a.Get(), Count), 7);
    EXPECT_EQ(k2, k1 + 1);
    EXPECT_EQ(k3, k2 + 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A-start", "A-start", "count-7"}));
    EXPECT_TRUE(CoroutineHandler::Search(k1));
    EXPECT_TRUE(CoroutineHandler::Search(k1).IsRunning());
    // A run that ends in its first step leaves no key behind.
    const int k4 = CoroutineHandler::IndependentRun(PARVELL_ROUTINE(a.Get(), Quick));
    EXPECT_FALSE(CoroutineHandler::Search(k4));
    Frames(62);
    EXPECT_FALSE(CoroutineHandler::Search(k1));
    EXPECT_FALSE(CoroutineHandler::Search(12345678));
}

TEST_F(Registry, SceneChangeCutsRunnerRoutinesAndANewRunnerComesNext) {
    // Without an owner the run belongs to the runner, an object of the current scene, so loading
    // another scene destroys it and ends its routines.
    auto h = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Ticker));
    auto runner = CoroutineHandler::Runner();
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->GetGameObject().Name(), "Coroutine Runner");
    engine::SceneManager::LoadScene("Next");
    // The load takes effect during a frame, so the runner is checked only after one has run.
    Frames(1);
    EXPECT_FALSE(runner);
    EXPECT_FALSE(h.IsRunning());
    const auto ticks = g_log.size();
    Frames(3);
    EXPECT_EQ(g_log.size(), ticks);
    // Stop/query with no owner and no live runner find nothing and create nothing.
    EXPECT_FALSE(CoroutineHandler::StopCoroutine(h));
    EXPECT_FALSE(CoroutineHandler::Runner());
    // Only a new run creates a runner again, and it is placed in the scene that is now loaded.
    CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Quick));
    ASSERT_TRUE(CoroutineHandler::Runner());
    EXPECT_EQ(CoroutineHandler::Runner()->GetGameObject().GetScene().Name(), "Next");
}

TEST_F(Registry, SurvivingOwnerFindsItsCutNodeStillMarkedRunning) {
    auto h = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), true, Owner());
    engine::SceneManager::LoadScene("Next");
    Frames(1);
    // The owner survived the load and its node still counts as running, so without overwrite the
    // old handle comes back and nothing new is logged. Overwrite is what gets a fresh run here.
    EXPECT_EQ(CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), false, Owner()), h);
    EXPECT_EQ(g_log.size(), 1u);
    auto fresh = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), LoadAd), true, Owner());
    EXPECT_NE(fresh, h);
    EXPECT_TRUE(fresh.IsRunning());
}

TEST_F(Registry, DestroyedOwnerFindsNothingAndItsMemberRoutinesEnd) {
    auto go = engine::GameObject::Create("temp");
    auto temp = go->AddComponent<AdLoaderA>();
    // Holds a reference that can outlive the component, which lets the calls below name an owner
    // that is already destroyed.
    CoroutineHandler::Owner owner = temp->Self<engine::Component>();
    auto h = CoroutineHandler::Run(PARVELL_ROUTINE(temp.Get(), Ticker), true, owner);
    engine::GameObject::Destroy(go);
    Frames(1);
    EXPECT_FALSE(CoroutineHandler::StopCoroutine(h, owner));
    EXPECT_FALSE(CoroutineHandler::StopCoroutines(owner));
    EXPECT_EQ(CoroutineHandler::Search(h, owner), (std::pair<bool, int>{false, -1}));
    const auto ticks = g_log.size();
    Frames(3);
    EXPECT_EQ(g_log.size(), ticks);  // the routine used members of the destroyed owner
    // Run with a destroyed owner runs under the runner.
    auto quick = CoroutineHandler::Run(PARVELL_ROUTINE(a.Get(), Quick), true, owner);
    // Searching without an owner looks under the runner, which is where the run went once its
    // owner was gone.
    EXPECT_TRUE(CoroutineHandler::Search(quick).first);
}

// What a view is to its routines: not a component, only tracked.
struct Guarded : engine::Trackable {
    explicit Guarded(int* steps) : steps(steps) {}
    Routine Tick() {
        for (;;) {
            ++*steps;
            co_yield engine::NextFrame{};
        }
    }
    Routine Once() {
        ++*steps;
        co_return;
    }
    // Points to a counter owned by the test, so it can still be read after the object is gone.
    int* steps;
};

TEST_F(Registry, AGuardedRunEndsWithItsGuardWithoutResuming) {
    int steps = 0;
    auto view = std::make_unique<Guarded>(&steps);
    // The empty owner places the run under the runner; the last argument is the guard whose end
    // also ends the run.
    auto h = CoroutineHandler::Run(PARVELL_ROUTINE(view.get(), Tick), true, {}, engine::MakeRef(view.get()));
    Frames(2);
    // One step when started and one for each of the two frames.
    EXPECT_EQ(steps, 3);
    view.reset();
    Frames(3);
    EXPECT_EQ(steps, 3) << "no step into the gone guard";
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Registry, AnEndedNodeRunsAgainUnderTheNewCallersGuard) {
    int steps = 0;
    // Storage outlives the objects, so a run that missed its guard shows as extra steps.
    std::optional<Guarded> first(std::in_place, &steps);
    std::optional<Guarded> second(std::in_place, &steps);
    // The name is given by hand so that both lambdas share one node. Once takes a single step and
    // ends, which leaves the node free for reuse.
    CoroutineHandler::Run([&] { return first->Once(); }, "Work", true, {}, engine::MakeRef(&*first));
    first.reset();
    // The ended "Work" node is reused for the second caller.
    CoroutineHandler::Run([&] { return second->Tick(); }, "Work", true, {}, engine::MakeRef(&*second));
    Frames(1);
    // One step from Once, one when Tick starts and one from the frame.
    EXPECT_EQ(steps, 3);
    second.reset();
    Frames(3);
    EXPECT_EQ(steps, 3) << "the reused node follows the second guard";
}

TEST_F(Registry, WaitsAreCachedPerExactDuration) {
    // Equal durations give the very same object, so addresses are compared; WaitCache keeps a
    // separate cache with objects of its own.
    EXPECT_EQ(&CoroutineHandler::ForSeconds(0.5f), &CoroutineHandler::ForSeconds(0.5f));
    EXPECT_NE(&CoroutineHandler::ForSeconds(0.5f), &CoroutineHandler::ForSeconds(0.1f));
    EXPECT_FLOAT_EQ(CoroutineHandler::ForSeconds(3).seconds, 3.f);
    EXPECT_NE(&WaitCache::ForSeconds(0.5f), &CoroutineHandler::ForSeconds(0.5f));
    // One wait object yielded by two routines at once: each waits the full time.
    auto r = [](float start, std::vector<std::string>& log) -> Routine {
        co_yield CoroutineHandler::ForSeconds(0.5f);
        log.push_back("woke-" + std::to_string(static_cast<int>(start * 10)));
    };
    a->StartRoutine(r(0, g_log));
    // The second routine starts 15 frames after the first. After 16 more, the first has waited 31
    // frames and wakes, while the second has waited only 16. Had the elapsed time been kept in the
    // shared wait object, both would wake together.
    Frames(15);
    a->StartRoutine(r(0.2f, g_log));
    Frames(16);
    EXPECT_EQ(g_log, (std::vector<std::string>{"woke-0"}));
    Frames(15);
    EXPECT_EQ(g_log, (std::vector<std::string>{"woke-0", "woke-2"}));
}

TEST(RoutineNames, BareNameKeepsWhatFollowsTheLastScope) {
    // This shortening is why methods of the same name in different classes meet in one
    // registration.
    EXPECT_EQ(CoroutineHandler::BareName("Parvell::Core::AdManager::LoadAd"), "LoadAd");
    EXPECT_EQ(CoroutineHandler::BareName("LoadAd"), "LoadAd");
}

}  // namespace

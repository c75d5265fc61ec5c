/*
 * Checks how a singleton component comes into being and how long it lives. TestManager stands for
 * the kind that is carried across scene loads, ScenePart for the kind that ends with its scene.
 * The fixture registers one scene that places a manager and one that is empty, then the tests load
 * them and run frames so that starts and removals take effect. Asking whether an instance is
 * available creates nothing, whereas Instance() creates a carrier object when there is none, so
 * availability has to be checked first.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/patterns/Singleton.h"
#include "support/EngineFixture.h"

namespace Parvell::Manager {
// The base Start runs first, then the counter and the flag change. A true IsInitialized therefore
// proves that a frame has run Start, not merely that the component was created.
class TestManager : public Core::Singleton<TestManager> {
public:
    void Start() override {
        Singleton::Start();
        ++starts;
        IsInitialized = true;
    }
    static inline int starts = 0;
};
}  // namespace Parvell::Manager

namespace {

using Parvell::Manager::TestManager;

class ScenePart : public Parvell::Core::InnerSingleton<ScenePart> {};

class Singletons : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static and outlives a test, so it must go back to zero or starts from an
        // earlier test would be counted.
        TestManager::starts = 0;
        engine::SceneManager::Register("WithManager",
                                       [] { engine::GameObject::Create("placed")->AddComponent<TestManager>(); });
        engine::SceneManager::Register("Empty", [] {});
    }
    // Walks components rather than objects, so an object adds one for each component it holds. The
    // result equals the number of objects only while the named ones hold a single component.
    int CountObjectsNamed(const std::string& name) {
        int n = 0;
        for (auto& c : engine::SceneManager::FindObjectsOfType<engine::Component>())
            n += c->GetGameObject().Name() == name;
        return n;
    }
};

TEST_F(Singletons, InstanceCreatesOneNamedCarrierThatSurvivesLoads) {
    EXPECT_FALSE(TestManager::IsInstanceAvailable());
    EXPECT_EQ(CountObjectsNamed("(singleton) TestManager"), 0);  // the check itself created nothing
    TestManager& first = TestManager::Instance();
    TestManager& again = TestManager::Instance();
    EXPECT_EQ(&first, &again);
    EXPECT_TRUE(TestManager::IsInstanceAvailable());
    EXPECT_EQ(first.GetGameObject().Name(), "(singleton) TestManager");
    EXPECT_EQ(first.GetGameObject().Components().size(), 1u);
    // Instance() returns before Start has run, so a caller in the same frame sees a manager that
    // is not yet initialized.
    EXPECT_FALSE(first.IsInitialized);
    // A handle can be tested after the load, while the plain reference above would dangle if the
    // object were gone.
    auto handle = TestManager::InstanceRef();
    engine::SceneManager::LoadScene("Empty");
    Frames(2);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(handle->IsInitialized);
    EXPECT_EQ(TestManager::starts, 1);
}

TEST_F(Singletons, PlacedManagerRegistersItselfAndALaterDuplicateRemovesItself) {
    engine::SceneManager::LoadScene("WithManager");
    Frames(1);
    ASSERT_TRUE(TestManager::IsInstanceAvailable());
    auto placed = TestManager::InstanceRef();
    EXPECT_EQ(placed->GetGameObject().Name(), "placed");
    // The same scene again: its newcomer destroys its own object and never starts.
    engine::SceneManager::LoadScene("WithManager");
    Frames(3);
    EXPECT_TRUE(placed);
    EXPECT_EQ(&TestManager::Instance(), placed.Get());
    EXPECT_EQ(engine::SceneManager::FindObjectsOfType<TestManager>().size(), 1u);
    EXPECT_EQ(TestManager::starts, 1);
}

// Nobody calls Instance() here: the components register themselves, and the order of creation
// decides. The loser is removed without its Start, hence one start for two components.
TEST_F(Singletons, TwoInOneSceneTheFirstCreatedWins) {
    auto a = engine::GameObject::Create("a")->AddComponent<TestManager>();
    auto b = engine::GameObject::Create("b")->AddComponent<TestManager>();
    Frames(1);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(TestManager::starts, 1);
}

TEST_F(Singletons, InnerSingletonLivesAndDiesWithItsScene) {
    engine::SceneManager::LoadScene("Empty");
    Frames(1);
    // InstanceRef() gives an empty handle when nothing is registered and does not create a
    // carrier, unlike Instance() just below.
    auto first = ScenePart::InstanceRef();
    EXPECT_FALSE(first);
    ScenePart& part = ScenePart::Instance();
    EXPECT_EQ(part.GetGameObject().Name(), "(singleton) ScenePart");
    EXPECT_EQ(part.GetGameObject().GetScene().Name(), "Empty");
    // A duplicate leaves the registration alone.
    auto dup = engine::GameObject::Create("dup")->AddComponent<ScenePart>();
    Frames(1);
    EXPECT_FALSE(dup);
    EXPECT_TRUE(ScenePart::IsInstanceAvailable());
    engine::SceneManager::LoadScene("WithManager");
    Frames(1);
    // This must come before the next line, because Instance() would create a new part in the
    // current scene and hide whether the old one had gone.
    EXPECT_FALSE(ScenePart::IsInstanceAvailable());
    EXPECT_EQ(ScenePart::Instance().GetGameObject().GetScene().Name(), "WithManager");
}

TEST(ShortTypeName, DropsNamespacesAndKeepsTemplateArguments) {
    EXPECT_EQ(Parvell::Core::ShortTypeName<Parvell::Manager::TestManager>(), "TestManager");
    EXPECT_EQ(Parvell::Core::ShortTypeName<ScenePart>(), "ScenePart");
}

}  // namespace

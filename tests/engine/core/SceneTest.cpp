/*
 * Loads registered scenes and checks when the switch happens, what survives it and what the find
 * calls return. The fixture registers two scenes whose builders each create one object with a
 * Marker, and a static counter in Marker tells how many were destroyed. LoadScene only files a
 * request, so Frames has to run before the active scene changes.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineFixture.h"
#include "support/LogCheck.h"

namespace {

class Marker : public engine::Component {
public:
    void OnDestroy() override { ++destroyed; }
    // Static so that it can be read after the markers are gone. It carries over between tests,
    // which is why SetUp sets it to 0.
    static inline int destroyed = 0;
};

class Scenes : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Marker::destroyed = 0;
        engine::SceneManager::Register("First", [] { engine::GameObject::Create("first-object")->AddComponent<Marker>(); });
        engine::SceneManager::Register("Second", [] { engine::GameObject::Create("second-object")->AddComponent<Marker>(); });
    }
};

TEST_F(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    engine::SceneManager::LoadScene("First");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Untitled");
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "First");
    auto first = engine::SceneManager::FindObjectOfType<Marker>();
    ASSERT_TRUE(first);
    auto keeper = engine::GameObject::Create("keeper");
    auto kept = keeper->AddComponent<Marker>();
    // Protection covers the whole subtree, including the child that is added only after this call.
    keeper->DontDestroyOnLoad();
    auto child = engine::GameObject::Create("kept-child", keeper);

    engine::SceneManager::LoadScene("Second");
    Frames(1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Second");
    EXPECT_FALSE(first);
    EXPECT_TRUE(kept);
    EXPECT_TRUE(child);
    // This one is the marker of first-object; the keeper's did not run OnDestroy.
    EXPECT_EQ(Marker::destroyed, 1);
    auto all = engine::SceneManager::FindObjectsOfType<Marker>();
    ASSERT_EQ(all.size(), 2u);
    // Loaded scenes first, then the kept objects.
    EXPECT_EQ(all[0]->GetGameObject().Name(), "second-object");
    EXPECT_EQ(all[1], kept);
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    auto op = engine::SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    Frames(10);
    // With activation held back, ten frames leave the load parked at 0.9. Allowing it finishes the
    // load within one more frame.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Untitled");
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Second");
}

TEST_F(Scenes, UnknownSceneIsReportedAndNothingChanges) {
    engine::Log::Capture log;
    testsupport::ExpectLog expectUnknown(engine::LogLevel::Error, "unknown scene \"Nowhere\"");
    // An unknown name gives a null operation, so a caller has to check the result before using it.
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    engine::SceneManager::LoadScene("Nowhere");
    Frames(1);
    EXPECT_TRUE(log.Contains("unknown scene \"Nowhere\""));
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Untitled");
}

TEST_F(Scenes, FindSkipsInactiveAndDestroyingObjects) {
    auto a = engine::GameObject::Create("a");
    a->AddComponent<Marker>();
    auto b = engine::GameObject::Create("b");
    b->AddComponent<Marker>();
    auto c = engine::GameObject::Create("c");
    auto cm = c->AddComponent<Marker>();
    a->SetActive(false);
    engine::GameObject::Destroy(b);
    // No frame has run since Destroy, so b is left out because it is marked, not because it is
    // gone.
    auto found = engine::SceneManager::FindObjectsOfType<Marker>();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], cm);
}

}  // namespace

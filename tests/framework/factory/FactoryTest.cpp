/*
 * Exercises two ways of reusing game objects: a factory that clones registered templates by ID and
 * takes returned objects back, and a pool that builds objects from prefab functions by key. Both
 * follow the same cycle of handing out, returning and handing out again, and the tests compare
 * object identity to tell reuse from a new build. Game objects and components are created while an
 * engine is alive, so every test constructs one first.
 */
#include "framework/factory/Factory.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "framework/factory/ObjectPool.h"

using Parvell::Core::Factory;
using Parvell::Core::ObjectPool;
using Parvell::Util::FactoryObject;

namespace {

// Counts its initialisations and carries one copied value, so a test can see which steps of a
// creation ran and how often. CopyFrom leaves the counter alone, so it adds up over the reuses of
// one object.
struct Bullet : FactoryObject {
    int initializations = 0;
    int damage = 0;
    bool placedBeforeInitialize = false;
    void Initialize() override { ++initializations; }
    engine::Ref<FactoryObject> Clone() const override { return CloneAs<Bullet>(); }
    // The unchecked cast relies on the source being a Bullet or a subclass of it.
    void CopyFrom(const FactoryObject& from) override { damage = static_cast<const Bullet&>(from).damage; }
};
struct Rocket : Bullet {
    // Needed although Rocket adds no data: the inherited Clone would produce a plain Bullet, and
    // the cast to Rocket after Create("r") would fail.
    engine::Ref<FactoryObject> Clone() const override { return CloneAs<Rocket>(); }
};

class FactoryTest : public ::testing::Test {
protected:
    // Builds a template on its own game object and leaves that object inactive. A created copy is
    // nevertheless expected to be active.
    engine::Ref<Bullet> Template(const std::string& id, engine::Vec3 scale, int damage = 1) {
        auto object = engine::GameObject::Create("tmpl-" + id);
        object->GetTransform().SetLocalScale(scale);
        auto b = object->AddComponent<Bullet>();
        b->ID = id;
        b->damage = damage;
        object->SetActive(false);
        return b;
    }
    engine::Engine eng{engine::EngineOptions{}};
};

TEST_F(FactoryTest, CreateReturnCreateReusesAndResets) {
    Factory<Bullet> factory({Template("b", {2, 2, 2}, 7)});
    auto parent = engine::GameObject::Create("parent");
    int seen = 0;
    // The callback runs between placing and initialising: the parent is already set while the
    // counter is still 0.
    auto first = factory.Create("b", parent, [&](Bullet& b) {
        ++seen;
        EXPECT_EQ(b.initializations, 0);  // placed, not yet initialised
        EXPECT_EQ(b.GetTransform().Parent(), parent);
    });
    ASSERT_TRUE(first);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(first->damage, 7);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->GetTransform().LocalScale(), (engine::Vec3{2, 2, 2}));
    // Moves and rescales the object so that its reuse must restore both: position back to the
    // origin, scale back to the template's 2 and not to 1.
    first->GetTransform().SetLocalPosition({5, 5, 5});
    first->GetTransform().SetLocalScale({9, 9, 9});
    first->Return();
    first->Return();  // a second return is ignored
    EXPECT_TRUE(first->IsReturned);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_TRUE(first->OnReturn.Empty());
    auto second = factory.Create("b", parent);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetTransform().LocalPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(second->GetTransform().LocalScale(), (engine::Vec3{2, 2, 2}));
    // One initialisation per Create on the same object, so reuse initialises again.
    EXPECT_EQ(second->initializations, 2);
    auto third = factory.Create("b");  // the one object is handed out: a new clone
    EXPECT_FALSE(third == second);
}

TEST_F(FactoryTest, UnregisteredIdAndDuplicateTemplates) {
    auto a = Template("same", {1, 1, 1}, 1);
    auto b = Template("same", {1, 1, 1}, 2);
    Factory<Bullet> factory({a, b});
    EXPECT_FALSE(factory.Create("none"));
    EXPECT_TRUE(factory.IsExist("same"));
    EXPECT_TRUE(factory.CanCreate("same"));
    EXPECT_EQ(factory.Create("same")->damage, 1);  // the first template wins
    // The call yields the list together with a function that gives it back, so the list is read
    // before release is called.
    auto [ids, release] = factory.GetIDs(typeid(Bullet));
    // Both templates are listed although Create can reach only the first of them.
    EXPECT_EQ(*ids, (std::vector<std::string>{"same", "same"}));
    release();
}

TEST_F(FactoryTest, InsertAndExactClassIds) {
    Factory<Bullet> factory;
    auto object = engine::GameObject::Create("rocket");
    auto rocket = object->AddComponent<Rocket>();
    rocket->ID = "r";
    factory.InsertNewData(rocket);
    factory.InsertNewData(Template("b", {1, 1, 1}));
    EXPECT_TRUE(factory.GetIDs(typeid(Bullet)).first->size() == 1u);  // subclasses do not match
    EXPECT_EQ(*factory.GetIDs(typeid(Rocket)).first, (std::vector<std::string>{"r"}));
    auto made = factory.Create("r");
    EXPECT_TRUE(made.Cast<Rocket>());
}

TEST(FactoryObject, ValidationNamesAnEmptyId) {
    engine::Engine eng{engine::EngineOptions{}};
    auto b = engine::GameObject::Create("x")->AddComponent<FactoryObject>();
    b->OnValidate();
    EXPECT_EQ(b->ID, "FactoryObject");
}

// Key 1 is the only prefab, and built counts how often its function really runs, which separates a
// reused object from a new one.
struct Pool : ObjectPool<int> {
    int built = 0;
    void LoadPrefabs() override {
        _prefabs.Set(1, [this] {
            ++built;
            return engine::GameObject::Create("pooled");
        });
    }
};

TEST(ObjectPool, GetReturnClear) {
    engine::Engine eng{engine::EngineOptions{}};
    auto pool = engine::GameObject::Create("pool")->AddComponent<Pool>();
    EXPECT_FALSE(pool->Get(2));
    // An unknown key gives an empty reference with or without a parent.
    EXPECT_FALSE(pool->Get(2, engine::GameObject::Create("p")));
    auto a = pool->Get(1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->GetTransform().Parent(), pool->GetGameObject().Self());
    pool->Return(1, a);
    pool->Return(1, a);  // already idle: ignored
    pool->Return(1, {});
    EXPECT_FALSE(a->ActiveSelf());
    auto parent = engine::GameObject::Create("parent");
    auto again = pool->Get(1, parent);
    EXPECT_EQ(again, a);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->GetTransform().Parent(), parent);
    auto other = pool->Get(1);  // the one idle object is out: a second is built
    EXPECT_FALSE(other == a);
    EXPECT_EQ(pool->built, 2);
    pool->Return(1, other);
    pool->Clear();
    // The step lets the destruction requested by Clear take effect before the references are
    // tested.
    eng.Step(1.0f / 60);
    EXPECT_FALSE(other);  // idle objects are destroyed
    EXPECT_TRUE(a);       // handed-out ones are not
    EXPECT_FALSE(pool->ExistsPool(1));
    // Clear drops the idle objects but keeps the prefab functions, so the pool can build again.
    EXPECT_TRUE(pool->ExistsPrefab(1));
}

}  // namespace

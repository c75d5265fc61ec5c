// The engine's one weak handle (Ref<T>), the callbacks guarded by it and the subscriptions that
// end with their holder, over every kind of tracked object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ads/AdListener.h"
#include "engine/base/Ref.h"
#include "engine/base/Subscription.h"
#include "engine/base/Trackable.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Element.h"
#include "engine/ui/ElementRef.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ref;
using engine::Subscription;
using engine::Trackable;
using engine::ui::Element;

class Marker : public engine::Component {};
class Listener : public engine::ads::AdListener {};

// A source of subscriptions in a few lines: a list of named handlers.
struct Source : Trackable {
    std::vector<std::string> names;
    Subscription Add(std::string name) {
        names.push_back(name);
        return Subscription(*this, [this, name] { std::erase(names, name); });
    }
};

class WeakHandle : public testsupport::EngineTest {};

// One kind of tracked object: makes one, hands out a handle, and destroys it the way the game does.
struct Kind {
    const char* name;
    std::function<Ref<Trackable>(std::function<void()>& destroy)> make;
};

TEST_F(WeakHandle, ReadsAsNoneOnceItsObjectIsDestroyedForEveryKind) {
    const Kind kinds[] = {
        {"game object",
         [this](std::function<void()>& destroy) {
             auto go = engine::GameObject::Create("a");
             destroy = [this, go] {
                 engine::GameObject::Destroy(go);
                 Frames(1);  // destruction is deferred to the end of the frame
             };
             return Ref<Trackable>(go);
         }},
        {"component",
         [this](std::function<void()>& destroy) {
             auto go = engine::GameObject::Create("b");
             Ref<Marker> marker = go->AddComponent<Marker>();
             destroy = [this, go] {
                 engine::GameObject::Destroy(go);
                 Frames(1);
             };
             return Ref<Trackable>(marker);
         }},
        {"element removed from its parent",
         [](std::function<void()>& destroy) {
             auto parent = std::make_shared<Element>("parent");
             Element& child = parent->Add(std::make_unique<Element>("child"));
             destroy = [parent, &child] { child.RemoveFromParent(); };
             return Ref<Trackable>(child.Self());
         }},
        {"element whose parent is destroyed",
         [](std::function<void()>& destroy) {
             auto parent = std::make_shared<std::unique_ptr<Element>>(std::make_unique<Element>("parent"));
             Element& child = (*parent)->Add(std::make_unique<Element>("child"));
             destroy = [parent] { parent->reset(); };
             return Ref<Trackable>(child.Self());
         }},
        {"advert listener",
         [](std::function<void()>& destroy) {
             auto listener = std::make_shared<std::unique_ptr<Listener>>(std::make_unique<Listener>());
             destroy = [listener] { listener->reset(); };
             return Ref<Trackable>(static_cast<Trackable*>(listener->get()));
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::function<void()> destroy;
        Ref<Trackable> handle = kind.make(destroy);
        const Ref<Trackable> copy = handle;
        ASSERT_TRUE(handle);
        destroy();
        EXPECT_FALSE(handle);
        EXPECT_EQ(handle.Get(), nullptr);
        EXPECT_TRUE(handle == nullptr);
        EXPECT_FALSE(copy) << "every copy follows the object";
        EXPECT_TRUE(handle.IsSet()) << "it was given an object";
    }
}

TEST_F(WeakHandle, AnElementReadsAsGoneWhileItsChildrenAreTornDown) {
    // A child that looks at its parent as it goes sees the parent already gone.
    struct Child : Element {
        Ref<Element> parent;
        bool* parentSeen;
        Child(Ref<Element> p, bool* seen) : parent(std::move(p)), parentSeen(seen) {}
        ~Child() override { *parentSeen = static_cast<bool>(parent); }
    };
    bool parentSeen = true;
    auto parent = std::make_unique<Element>("parent");
    parent->Add(std::make_unique<Child>(parent->Self(), &parentSeen));
    parent.reset();
    EXPECT_FALSE(parentSeen);
}

TEST_F(WeakHandle, ElementHandlesAreTheEngineHandleAndCastAcrossTypes) {
    auto root = std::make_unique<Element>("root");
    root->Add(std::make_unique<Element>("child"));
    engine::ui::ElementRef<Element> child = root->Q("child");
    Ref<Element> same = child;  // one type, not a conversion
    static_assert(std::is_same_v<engine::ui::ElementRef<Element>, Ref<Element>>);
    EXPECT_TRUE(same == child);
    EXPECT_FALSE(child.Cast<Listener>()) << "not that type: none";
    root.reset();
    EXPECT_FALSE(same);
}

TEST_F(WeakHandle, AGuardedCallbackDoesNothingOnceItsOwnerIsGone) {
    auto owner = std::make_unique<Listener>();
    int calls = 0;
    std::function<void(int)> callback = engine::WhileAlive(*owner, [&calls](int n) { calls += n; });
    callback(2);
    owner.reset();
    callback(5);
    EXPECT_EQ(calls, 2);
}

TEST_F(WeakHandle, ASubscriptionEndsWithItsHolderOnceAndMovesWithIt) {
    Source source;
    {
        Subscription a = source.Add("a");
        Subscription b = source.Add("b");
        EXPECT_TRUE(a.Active());
        Subscription moved = std::move(a);
        EXPECT_FALSE(a.Active()) << "a moved-from subscription holds nothing";
        a = source.Add("c");  // assigning over an empty one ends nothing
        b = std::move(a);     // assigning over a held one ends it first
        EXPECT_EQ(source.names, (std::vector<std::string>{"a", "c"}));
        moved.End();
        moved.End();
        EXPECT_EQ(source.names, (std::vector<std::string>{"c"}));
    }
    EXPECT_TRUE(source.names.empty()) << "the last holder ended the last registration";
}

TEST_F(WeakHandle, ASubscriptionWhoseSourceWentFirstEndsQuietly) {
    auto source = std::make_unique<Source>();
    Subscription sub = source->Add("a");
    source.reset();
    EXPECT_FALSE(sub.Active());
    sub.End();  // would write into the gone source if it did not know
}

}  // namespace

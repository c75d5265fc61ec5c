// Drawing hooks and drawing components keep their order from frame to frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "support/EngineFixture.h"

namespace {

// Hooks and Drawer components all append to this one list. Frame() empties it before the step, so
// afterwards it holds the tags of a single frame in the order they were drawn.
std::vector<std::string> g_drawn;

class Drawer : public engine::Component {
public:
    Drawer(std::string tag, int order) : tag_(std::move(tag)), order_(order) {}
    bool WantsRender() const override { return true; }
    int RenderOrder() const override { return order_; }
    void Render(engine::Renderer&) override { g_drawn.push_back(tag_); }
    void SetOrder(int order) { order_ = order; }

private:
    std::string tag_;
    int order_;
};

class RenderOrder : public testsupport::EngineTest {
protected:
    // Returns a copy, so a later frame cannot change a result already taken.
    std::vector<std::string> Frame() {
        g_drawn.clear();
        Frames(1);
        return g_drawn;
    }
    // The tag is captured by value because the hook outlives this call. The caller must keep the
    // returned subscription, since dropping it ends the hook.
    engine::Subscription Hook(int order, std::string tag) {
        return Eng().AddRenderHook(order, [tag](engine::Renderer&) { g_drawn.push_back(tag); });
    }
};

TEST_F(RenderOrder, HooksDrawByOrderThenAsAddedAndMayComeAndGoWhileDrawing) {
    auto five = Hook(5, "five");
    auto late = Hook(1, "one");
    auto oneB = Hook(1, "one-b");
    auto minusTwo = Hook(-2, "minus-two");
    using Drawn = std::vector<std::string>;
    EXPECT_EQ(Frame(), (Drawn{"minus-two", "one", "one-b", "five"}));
    // A hook that ends another and itself and adds one while drawing: the frame draws what it
    // began with.
    engine::Subscription self, added;
    self = Eng().AddRenderHook(0, [&](engine::Renderer&) {
        late.End();
        self.End();
        added = Hook(0, "added");
    });
    // The ending hook runs at order 0, before "one" at order 1, yet "one" is still drawn in this
    // frame. The hook adds no tag of its own.
    EXPECT_EQ(Frame(), (Drawn{"minus-two", "one", "one-b", "five"}));
    // Now "one" is gone, and "added" sits at 0, between -2 and 1. It appears once, because the
    // hook that added it ended itself.
    EXPECT_EQ(Frame(), (Drawn{"minus-two", "added", "one-b", "five"}));
    five = {};
    EXPECT_EQ(Frame(), (Drawn{"minus-two", "added", "one-b"})) << "a hook goes with its subscription";
}

TEST_F(RenderOrder, DrawersFollowAChangeOfOrderAndDisabledOnesSkip) {
    auto object = engine::GameObject::Create("drawers");
    auto a = object->AddComponent<Drawer>("a", 1);
    auto b = object->AddComponent<Drawer>("b", 0);
    auto c = object->AddComponent<Drawer>("c", 1);
    using Drawn = std::vector<std::string>;
    auto hook = Eng().AddRenderHook(0, [](engine::Renderer&) {});  // the null renderer draws only with a hook
    // b has order 0 and comes first; a and c tie at 1 and keep the order they were added in.
    EXPECT_EQ(Frame(), (Drawn{"b", "a", "c"}));
    b->SetOrder(2);
    // The new order is read without adding the component again: a and c stay at 1, b moves to 2.
    EXPECT_EQ(Frame(), (Drawn{"a", "c", "b"}));
    a->SetEnabled(false);
    EXPECT_EQ(Frame(), (Drawn{"c", "b"}));
    a->SetEnabled(true);
    c->SetOrder(0);
    EXPECT_EQ(Frame(), (Drawn{"c", "a", "b"}));
}

}  // namespace

// Drawing hooks and drawing components keep their order from frame to frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "support/EngineFixture.h"

namespace {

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
    std::vector<std::string> Frame() {
        g_drawn.clear();
        Frames(1);
        return g_drawn;
    }
    int Hook(int order, std::string tag) {
        return Eng().AddRenderHook(order, [tag](engine::Renderer&) { g_drawn.push_back(tag); });
    }
};

TEST_F(RenderOrder, HooksDrawByOrderThenAsAddedAndMayComeAndGoWhileDrawing) {
    Hook(5, "five");
    const int late = Hook(1, "one");
    Hook(1, "one-b");
    Hook(-2, "minus-two");
    using Drawn = std::vector<std::string>;
    EXPECT_EQ(Frame(), (Drawn{"minus-two", "one", "one-b", "five"}));
    // A hook that removes another and adds one while drawing: the frame draws what it began with.
    int self = 0;
    self = Eng().AddRenderHook(0, [&](engine::Renderer&) {
        Eng().RemoveRenderHook(late);
        Eng().RemoveRenderHook(self);
        Hook(0, "added");
    });
    EXPECT_EQ(Frame(), (Drawn{"minus-two", "one", "one-b", "five"}));
    EXPECT_EQ(Frame(), (Drawn{"minus-two", "added", "one-b", "five"}));
}

TEST_F(RenderOrder, DrawersFollowAChangeOfOrderAndDisabledOnesSkip) {
    auto object = engine::GameObject::Create("drawers");
    auto a = object->AddComponent<Drawer>("a", 1);
    auto b = object->AddComponent<Drawer>("b", 0);
    auto c = object->AddComponent<Drawer>("c", 1);
    using Drawn = std::vector<std::string>;
    Eng().AddRenderHook(0, [](engine::Renderer&) {});  // the null renderer draws only with a hook
    EXPECT_EQ(Frame(), (Drawn{"b", "a", "c"}));
    b->SetOrder(2);
    EXPECT_EQ(Frame(), (Drawn{"a", "c", "b"}));
    a->SetEnabled(false);
    EXPECT_EQ(Frame(), (Drawn{"c", "b"}));
    a->SetEnabled(true);
    c->SetOrder(0);
    EXPECT_EQ(Frame(), (Drawn{"c", "a", "b"}));
}

}  // namespace

// Every kind of registration the engine hands out ends the same way: with its Subscription,
// whichever of the holder and the source goes first, even from inside its own callback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/CallbackList.h"
#include "engine/base/Subscription.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/widget/Button.h"

namespace {

using engine::Subscription;

// One source of registrations, driven the way the game drives it.
struct Rig {
    // Takes a callback without arguments whatever the source passes; the rigs wrap it where an
    // event or a renderer has to be dropped.
    std::function<Subscription(std::function<void()>)> subscribe;
    // Each rig checks that its source still exists, so a call after destroy does nothing.
    std::function<void()> fire;      // one dispatch: an event, a click, a frame
    std::function<void()> destroy;   // the source goes
};

struct Kind {
    const char* name;
    // A function and not a finished Rig, because the table is a constant shared by all tests while
    // each test needs a fresh source that it may destroy.
    std::function<Rig()> make;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it the struct would be shown as raw bytes.
void PrintTo(const Kind& k, std::ostream* out) { *out << k.name; }

// An element's event, and a toolkit button's click, sent to it outside any panel.
template <class E, class T>
Rig ElementRig() {
    // The lambdas share the outer pointer, and resetting the inner one destroys the element for
    // all of them at once. A plain shared_ptr would keep it alive as long as any lambda held a
    // copy.
    auto element = std::make_shared<std::unique_ptr<T>>(std::make_unique<T>());
    return {[element](std::function<void()> fn) {
                if constexpr (std::is_same_v<E, void>)
                    return (*element)->OnClicked(std::move(fn));
                else
                    return (*element)->template RegisterCallback<E>([fn](E&) { fn(); });
            },
            [element] {
                // E decides which of the two is sent: geometry for GeometryChangedEvent, otherwise
                // the click. The casts give both branches of the conditional the common base type,
                // as they are unrelated types otherwise.
                engine::ui::ClickEvent click;
                engine::ui::GeometryChangedEvent geometry;
                if (*element) (*element)->HandleEvent(std::is_same_v<E, engine::ui::GeometryChangedEvent>
                                                          ? static_cast<engine::ui::EventBase&>(geometry)
                                                          : static_cast<engine::ui::EventBase&>(click));
            },
            [element] { element->reset(); }};
}

// A hook of a running engine: drawn or called once a frame.
Rig EngineRig(bool drawing) {
    auto eng = std::make_shared<std::unique_ptr<engine::Engine>>(std::make_unique<engine::Engine>());
    return {[eng, drawing](std::function<void()> fn) {
                // Both hook calls must return the same type, since the lambda leaves its return
                // type to be deduced.
                if (drawing) return (*eng)->AddRenderHook(0, [fn](engine::Renderer&) { fn(); });
                return (*eng)->AddFrameHook(std::move(fn));
            },
            [eng] {
                if (*eng) (*eng)->Step(1.0f / 60);
            },
            [eng] { eng->reset(); }};
}

const Kind kKinds[] = {
    {"CallbackList",
     [] {
         auto list = std::make_shared<std::unique_ptr<engine::CallbackList<>>>(std::make_unique<engine::CallbackList<>>());
         return Rig{[list](std::function<void()> fn) { return (*list)->Add(std::move(fn)); },
                    [list] {
                        if (*list) (*list)->Invoke();
                    },
                    [list] { list->reset(); }};
     }},
    {"ElementEvent", [] { return ElementRig<engine::ui::GeometryChangedEvent, engine::ui::Element>(); }},
    {"ToolkitButtonClick", [] { return ElementRig<void, engine::ui::Button>(); }},
    {"WidgetButtonClick",
     [] {
         // Made before the object and captured only by the destroy lambda, which thereby keeps the
         // engine alive for as long as the rig exists.
         auto eng = std::make_shared<engine::Engine>();
         auto object = engine::GameObject::Create("button");
         auto button = object->AddComponent<engine::widget::Button>();
         return Rig{[button](std::function<void()> fn) { return button->AddListener(std::move(fn)); },
                    [button] {
                        if (button) button->Click();
                    },
                    [eng, object] {
                        engine::GameObject::Destroy(object);
                        eng->Step(1.0f / 60);   // destruction waits for the end of the frame
                    }};
     }},
    {"RenderHook", [] { return EngineRig(true); }},
    {"FrameHook", [] { return EngineRig(false); }},
};

class Registration : public ::testing::TestWithParam<Kind> {
protected:
    // Runs when GoogleTest constructs the fixture, so each test gets its own source.
    Rig rig = GetParam().make();
};

TEST_P(Registration, AHolderThatGoesFirstIsCalledNoMore) {
    int calls = 0;
    {
        // Leaving the inner scope ends the registration, so only the first of the two dispatches
        // is counted.
        Subscription held = rig.subscribe([&] { ++calls; });
        rig.fire();
        EXPECT_TRUE(held.Active());
    }
    rig.fire();
    EXPECT_EQ(calls, 1);
}

TEST_P(Registration, ASourceThatGoesFirstLeavesItsSubscriptionInert) {
    int calls = 0;
    Subscription held = rig.subscribe([&] { ++calls; });
    rig.fire();
    rig.destroy();
    EXPECT_FALSE(held.Active());
    held.End();   // would reach into the gone source if it did not know
    EXPECT_EQ(calls, 1);
}

TEST_P(Registration, ASubscriptionEndedInItsOwnCallbackRunsOnceAndKeepsItsCaptures) {
    std::vector<std::string> seen;
    Subscription self;
    // The callback names self by reference, so self has to be declared before it is assigned.
    // Ending it drops the registration of the very function that is running, and text is read
    // after that, so the captures have to last until the call returns. A string of 100 characters
    // lies on the heap in the common libraries, where reading it after release is more likely to
    // show.
    self = rig.subscribe([&, text = std::string(100, 'x')] {
        self.End();
        seen.push_back(text);
    });
    rig.fire();
    rig.fire();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::string(100, 'x'));
}

TEST_P(Registration, ACallbackAddedDuringADispatchJoinsTheNextOne) {
    std::vector<std::string> calls;
    Subscription added;
    Subscription first = rig.subscribe([&] {
        calls.push_back("first");
        // Registering here changes the source's list while it is being walked. The new callback
        // sits out the current dispatch and runs after the older one in the next. The Active check
        // keeps that second dispatch from adding another.
        if (!added.Active()) added = rig.subscribe([&] { calls.push_back("added"); });
    });
    rig.fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    rig.fire();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

INSTANTIATE_TEST_SUITE_P(Kinds, Registration, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InputInterception, EndingAnEarlierInterceptorLeavesTheOneThatReplacedIt) {
    engine::Engine eng;
    std::vector<std::string> seen;
    // Returning true consumes the event, which is why PointerDown stays false after the first
    // step.
    Subscription first = eng.Input().Intercept([&](const engine::InputState::Event&) {
        seen.push_back("first");
        return true;
    });
    Subscription second = eng.Input().Intercept([&](const engine::InputState::Event&) {
        seen.push_back("second");
        return true;
    });
    // The second interceptor has already taken over, so ending the first must not remove it: the
    // press below is still logged as "second".
    first.End();
    using engine::InputState;
    eng.Input().Push({InputState::EventType::PointerDown, {1, 1}});
    eng.Step(1.0f / 60);
    EXPECT_FALSE(eng.Input().PointerDown());
    second.End();
    eng.Input().Push({InputState::EventType::PointerUp, {1, 1}});
    eng.Input().Push({InputState::EventType::PointerDown, {1, 1}});
    eng.Step(1.0f / 60);
    eng.Step(1.0f / 60);
    // A single entry: the first press went to the second interceptor alone, and the later release
    // and press went to neither.
    EXPECT_EQ(seen, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(eng.Input().PointerHeld()) << "with none left, input reaches the game";
}

}  // namespace

/*
 * Drives panels with simulated presses, moves and releases and checks which handlers run, in what
 * order, and when a press and a release make a click. The coordinates follow from the sizes
 * written in the XML, so changing a size means working out the points again. Handles returned by
 * RegisterCallback and OnClicked are kept in locals, and ending one stops its handler. The last
 * two tests need no pointer: they cover queries and the attach and detach events.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine::ui;
using uitest::PanelFixture;

namespace {

// The points used below come from these sizes: "ok" covers x 0 to 100 and "off" x 100 to 200, both
// from y 0 to 100. Under the bar, "view" is bare down to y 300.
const char* kView = R"(<VisualElement name="view" style="height: 300px">
    <VisualElement name="bar" style="height: 100px; flex-direction: row">
      <Button name="ok" style="width: 100px"><Label name="caption" text="OK"/></Button>
      <Button name="off" style="width: 100px" enabled="false"/>
    </VisualElement></VisualElement>)";

TEST(Events, APressOnAChildButtonReachesTheRootsPointerHandlers) {
    PanelFixture f(kView);
    std::vector<std::string> order;
    auto atView = f.Get("view").RegisterCallback<PointerDownEvent>([&](PointerDownEvent& e) {
        order.push_back("view");
        // The target stays the element that was hit, here the caption, while the event climbs to
        // handlers further up.
        EXPECT_EQ(e.target.Get(), &f.Get("caption"));
        EXPECT_FLOAT_EQ(e.position.x, 30);
        EXPECT_FLOAT_EQ(e.localPosition.y, 10);
    });
    auto atBar = f.Get("bar").RegisterCallback<PointerDownEvent>([&](PointerDownEvent&) { order.push_back("bar"); });
    auto atOk = f.Get("ok").RegisterCallback<PointerDownEvent>([&](PointerDownEvent&) { order.push_back("ok"); });
    int clicks = 0;
    auto click = f.Get<Button>("ok").OnClicked([&] { ++clicks; });
    int upsAtRoot = 0;
    auto upAtView = f.Get("view").RegisterCallback<PointerUpEvent>([&](PointerUpEvent&) { ++upsAtRoot; });
    EXPECT_TRUE(f.panel.PointerDown({30, 10}));   // on the caption label inside the button
    EXPECT_TRUE(f.panel.PointerUp({35, 45}));     // released on the button itself
    EXPECT_EQ(order, (std::vector<std::string>{"ok", "bar", "view"})) << "from the target up to the root";
    // The press hit the caption and the release hit the button around it. That is still one click,
    // because both points belong to the same button.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(upsAtRoot, 1);
}

TEST(Events, StopPropagationAndUnregister) {
    PanelFixture f(kView);
    int atView = 0, atBar = 0;
    auto viewDown = f.Get("view").RegisterCallback<PointerDownEvent>([&](PointerDownEvent&) { ++atView; });
    auto barDown = f.Get("bar").RegisterCallback<PointerDownEvent>([&](PointerDownEvent& e) {
        ++atBar;
        e.StopPropagation();
    });
    f.panel.PointerDown({30, 40});
    f.panel.PointerUp({30, 40});
    EXPECT_EQ(atBar, 1);
    EXPECT_EQ(atView, 0);
    // Ending the bar's registration also takes away its StopPropagation, so the next press passes
    // on to the view while atBar stays at 1.
    barDown.End();
    f.panel.PointerDown({30, 40});
    EXPECT_EQ(atBar, 1);
    EXPECT_EQ(atView, 1);
}

TEST(Events, ClickNeedsAnEnabledButtonAndARelease) {
    PanelFixture f(kView);
    int ok = 0, off = 0;
    auto okClick = f.Get<Button>("ok").OnClicked([&] { ++ok; });
    auto offClick = f.Get<Button>("off").OnClicked([&] { ++off; });
    auto offClickEvent = f.Get("off").RegisterCallback<ClickEvent>([&](ClickEvent&) { ++off; });
    f.panel.PointerDown({150, 50});
    f.panel.PointerUp({150, 50});
    EXPECT_EQ(off, 0) << "a disabled button gets no click";
    f.panel.PointerDown({50, 50});
    // This point lies below the bar, on the bare part of the view, so the press on "ok" has no
    // matching release there.
    f.panel.PointerUp({250, 250});
    EXPECT_EQ(ok, 0) << "released elsewhere: no click";
    f.Get("bar").SetEnabled(false);
    f.panel.PointerDown({50, 50});
    f.panel.PointerUp({50, 50});
    EXPECT_EQ(ok, 0) << "inside a disabled parent";
    f.Get("bar").SetEnabled(true);
    // This handler is registered and ended in one statement. If it still ran, the click below
    // would leave ok at 11 instead of 1.
    f.Get<Button>("ok").OnClicked([&] { ok += 10; }).End();
    f.panel.PointerDown({50, 50});
    f.panel.PointerUp({50, 50});
    EXPECT_EQ(ok, 1);
}

TEST(Events, AHandlerMayDestroyTheTree) {
    PanelFixture f(kView);
    int atView = 0;
    auto viewDown = f.Get("view").RegisterCallback<PointerDownEvent>([&](PointerDownEvent&) { ++atView; });
    // RemoveFromParent hands back ownership and the result is dropped here, so the bar and the
    // button whose handler is running are destroyed in the middle of the dispatch. The event must
    // then go on to the view without touching them.
    auto okDown = f.Get("ok").RegisterCallback<PointerDownEvent>([&](PointerDownEvent&) { f.Get("bar").RemoveFromParent(); });
    f.panel.PointerDown({50, 50});
    f.panel.PointerUp({50, 50});
    EXPECT_FALSE(f.root->Q("ok"));
    EXPECT_EQ(atView, 1) << "the surviving ancestors still see the event";
}

TEST(Events, TopmostDocumentTakesThePointerAndIgnoreLayersLetItThrough) {
    Panel panel;
    panel.SetSize({400, 300});
    auto load = [&](const char* xml, float order) -> Element& {
        return panel.AddDocument(DocumentLoader::Parse(xml).root, order);
    };
    Element& main = load(R"(<UI><Button name="mainButton" style="height: 300px"/></UI>)", 0);
    Element& modal = load(R"(<UI name="modalRoot"><Button name="modalButton" style="height: 100px"/></UI>)", 10);
    // The toast has the highest order, but both its root and its panel ignore picking, so a point
    // inside its 50 units of height falls through to the modal.
    Element& toast = load(R"(<UI picking-mode="ignore"><VisualElement name="toastPanel" picking-mode="ignore" style="height: 50px"/></UI>)", 20);
    int mainClicks = 0, modalClicks = 0;
    auto mainClick = main.Q<Button>("mainButton")->OnClicked([&] { ++mainClicks; });
    auto modalClick = modal.Q<Button>("modalButton")->OnClicked([&] { ++modalClicks; });
    panel.UpdateLayout();
    auto click = [&](float x, float y) {
        panel.PointerDown({x, y});
        panel.PointerUp({x, y});
    };
    click(10, 10);   // through the toast layer onto the modal button
    EXPECT_EQ(modalClicks, 1);
    // The modal's button ends at y 100, so y 200 hits the modal's root, which takes the pointer
    // itself.
    click(10, 200);  // the modal's pickable root blocks the main document
    EXPECT_EQ(mainClicks, 0);
    EXPECT_EQ(panel.Pick({10, 200}), &modal);
    modal.Style().SetDisplay(Display::None);
    panel.UpdateLayout();
    click(10, 200);
    EXPECT_EQ(mainClicks, 1) << "a hidden layer lets the pointer through";
    // At order 30 the main document lies above the modal at 10, so the point that reached
    // modalButton before now reaches mainButton.
    panel.SetSortOrder(main, 30);
    modal.Style().SetDisplay(Display::Flex);
    panel.UpdateLayout();
    click(10, 10);
    EXPECT_EQ(mainClicks, 2) << "sort order decides which document is on top";
    (void)toast;
}

TEST(Events, ScrollViewDragsItsContentAndCancelsTheClick) {
    PanelFixture f(R"(<ScrollView name="list" style="height: 100px">
        <Button name="item0" style="height: 60px"/><Button name="item1" style="height: 60px"/><Button name="item2" style="height: 60px"/>
      </ScrollView>)");
    auto& list = f.Get<ScrollView>("list");
    // Three items of 60 make 180 units of content in a view of 100, which leaves 80 to scroll.
    EXPECT_FLOAT_EQ(list.MaxScrollOffset(), 80);
    EXPECT_EQ(f.Get("item0").Parent(), &list.ContentContainer());
    int clicks = 0;
    auto click = f.Get<Button>("item1").OnClicked([&] { ++clicks; });
    // y 70 is on item1, which spans 60 to 120. The drag then goes up by 270 in all, far more than
    // the 80 that can be scrolled.
    f.panel.PointerDown({10, 70});
    f.panel.PointerMove({10, 40});
    f.panel.PointerMove({10, -200});   // outside the view: the capture keeps the drag
    f.panel.PointerUp({10, -200});
    EXPECT_FLOAT_EQ(list.ScrollOffset(), 80) << "clamped to the content";
    EXPECT_EQ(clicks, 0);
    // item1 started at 60 and the content moved up by 80. It now spans -20 to 40, so the pick at y
    // 30 finds it.
    EXPECT_FLOAT_EQ(f.Get("item1").WorldBound().y, -20);
    EXPECT_EQ(f.panel.Pick({10, 30}), &f.Get("item1"));
    EXPECT_EQ(f.panel.Pick({10, 150}), f.root) << "content outside the view is clipped from picking";
    f.panel.PointerDown({10, 30});
    f.panel.PointerMove({10, 33});   // a small wobble is still a click
    f.panel.PointerUp({10, 33});
    EXPECT_EQ(clicks, 1);
}

TEST(Queries, ByNameTypeAndIndexInDocumentOrder) {
    PanelFixture f(R"(<VisualElement name="row"><Button name="card"/><VisualElement><Label name="card"/></VisualElement>
        <Button name="card"/></VisualElement>)");
    auto all = f.root->QueryAll("card");
    ASSERT_EQ(all.size(), 3u);
    // The nested label comes before the last button: the search goes down into a child before
    // moving on to its next sibling.
    EXPECT_EQ(all[1]->TypeName(), "Label");
    EXPECT_EQ(f.root->QueryAll<Button>("card").size(), 2u);
    EXPECT_EQ(f.root->Q<Label>("card").Get(), all[0].Get()) << "a Button is a Label";
    EXPECT_FALSE(f.root->Q("missing"));
    EXPECT_FALSE(f.root->Q<ScrollView>("card"));
    Element& row = f.Get("row");
    EXPECT_EQ(row.ChildAt(0).Get(), all[0].Get());
    // An index past the last child gives an empty reference.
    EXPECT_FALSE(row.ChildAt(7));
    ElementRef<Element> ref = all[2];
    // The returned owner is dropped, so the element is destroyed at once and the reference taken
    // before must notice it.
    all[2]->RemoveFromParent();
    EXPECT_FALSE(ref) << "a destroyed element reads as none";
}

TEST(Panel, AttachedStateFollowsTheTree) {
    Panel panel;
    auto doc = std::make_unique<Element>("doc");
    Element& child = doc->AddNew<Element>("child");
    int attached = 0, detached = 0;
    // The handlers are registered while the tree is still loose, so that they see the attach event
    // which AddDocument sends down to the child.
    auto onAttach = child.RegisterCallback<AttachToPanelEvent>([&](AttachToPanelEvent&) { ++attached; });
    auto onDetach = child.RegisterCallback<DetachFromPanelEvent>([&](DetachFromPanelEvent&) { ++detached; });
    EXPECT_FALSE(child.IsAttached());
    Element& root = panel.AddDocument(std::move(doc));
    EXPECT_TRUE(child.IsAttached());
    EXPECT_EQ(child.GetPanel(), &panel);
    // back now owns the tree. Without it the child would be gone, and the checks below would read
    // a destroyed element.
    auto back = panel.RemoveDocument(root);
    EXPECT_FALSE(child.IsAttached());
    EXPECT_EQ(attached, 1);
    EXPECT_EQ(detached, 1);
}

}  // namespace

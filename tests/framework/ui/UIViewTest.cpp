/*
 * Checks how views are created, shown and hidden, how style class names are put together and what
 * the element helpers write. The view tests go through UIView::Create, which builds the object,
 * runs the overridable set-up steps and only then passes the remaining arguments to Construct;
 * RecordingView logs these steps so that their order can be compared. Panels are laid out by hand
 * with UpdateLayout, and whatever depends on styling or position is valid only after that call.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Document.h"
#include "engine/ui/Panel.h"
#include "framework/ui/StyleClass.h"
#include "framework/ui/UIView.h"
#include "framework/ui/VisualElementExtensions.h"

using namespace engine::ui;
using Parvell::UI::Modifier;
using Parvell::UI::StyleClass;
using Parvell::UI::UIView;

namespace {

struct Controller {
    int id = 7;
};

// Records the creation steps as a game view would run them.
class RecordingView : public UIView {
public:
    std::vector<std::string> steps{"members"};   // exists before the base part runs
    ElementRef<Button> okButton;
    Controller* controller = nullptr;
    // Starts as true so that the false expected by the test can come only from SetVisualElements
    // having run without a controller.
    bool controllerSeenInSetUp = true;
    int clicks = 0;
    engine::Subscription okClick;

    // Receives the arguments that follow the top element in Create. It runs last, so the set-up
    // overrides must not rely on controller.
    void Construct(Controller* c) {
        steps.push_back("constructor rest");
        controller = c;
    }
    void Hide() override {
        UIView::Hide();
        steps.push_back("Hide");
        // Create calls Hide before SetVisualElements, so okButton is still empty the first time;
        // dereferencing it without this check would break creation.
        if (okButton) okButton->SetEnabled(false);   // skipped while not looked up yet
    }

protected:
    // The constructor and the set-up steps are protected, and Create is a member of UIView, so it
    // needs this friendship to build the subclass.
    friend class Parvell::UI::UIView;
    explicit RecordingView(ElementRef<Element> top) : UIView(std::move(top)) { steps.push_back("base"); }
    void SetVisualElements() override {
        steps.push_back("SetVisualElements");
        okButton = m_TopElement->Q<Button>("ok");
        controllerSeenInSetUp = controller != nullptr;
    }
    void RegisterButtonCallbacks() override {
        steps.push_back("RegisterButtonCallbacks");
        // Dereferences okButton, so SetVisualElements must have found it by now. The subscription
        // is kept in a member next to the counter that its handler changes.
        okClick = okButton->OnClicked([this] { ++clicks; });
    }
};

// A view that opts out of starting hidden. The flag is set in the constructor body, which runs
// before Create decides whether to call Hide.
class ShownView : public UIView {
protected:
    friend class Parvell::UI::UIView;
    explicit ShownView(ElementRef<Element> top) : UIView(std::move(top)) { m_HideOnAwake = false; }
};

struct ViewFixture {
    Panel panel;
    Element* root;
    ViewFixture() {
        root = &panel.AddDocument(DocumentLoader::Parse(R"(<UI><VisualElement name="view" style="display: flex; height: 100px">
            <Button name="ok" style="height: 50px"/></VisualElement></UI>)").root);
        // Resolves styles and positions once, so that a test starts with elements that count as
        // styled.
        panel.UpdateLayout();
    }
};

TEST(UIView, CreationRunsTheOverridesInOrderAndStartsHidden) {
    ViewFixture f;
    Controller controller;
    auto view = UIView::Create<RecordingView>(f.root->Q("view"), &controller);
    // Hide and the two set-up steps come after "base", so they act on a finished RecordingView and
    // reach its overrides. Virtual calls made inside the UIView constructor would not.
    EXPECT_EQ(view->steps, (std::vector<std::string>{"members", "base", "Hide", "SetVisualElements", "RegisterButtonCallbacks",
                                                     "constructor rest"}));
    EXPECT_FALSE(view->controllerSeenInSetUp) << "the subclass's later construction is not visible to its set-up";
    EXPECT_EQ(view->controller, &controller);
    EXPECT_TRUE(view->IsHidden()) << "hidden although its layout displays it";
    EXPECT_EQ(*view->Root()->Style().Display(), Display::None);
    EXPECT_TRUE(view->okButton->EnabledSelf()) << "Hide ran before the button was looked up";
    f.panel.UpdateLayout();
    // The button has no display none of its own; it is inactive because the view above it is
    // hidden.
    EXPECT_FALSE(UIView::IsElementActive(view->okButton));
    view->Show();
    EXPECT_FALSE(view->IsHidden());
    // The view was just shown again, so the button needs a new layout pass before a pointer
    // position can hit it. It is 50 px high at the top of the view, which puts the point 5, 5
    // inside it.
    f.panel.UpdateLayout();
    f.panel.PointerDown({5, 5});
    f.panel.PointerUp({5, 5});
    EXPECT_EQ(view->clicks, 1);
    view->Hide();
    EXPECT_TRUE(view->IsHidden());
}

TEST(UIView, MissingTopElementIsAnArgumentError) {
    try {
        // Both arguments are null, but the error must name the top element; a null controller is
        // not what is being refused.
        UIView::Create<RecordingView>(ElementRef<Element>{}, nullptr);
        FAIL() << "no error";
    } catch (const Parvell::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "topElement");
    }
}

TEST(UIView, NeverHiddenInlineIsNotHidden) {
    Element top;
    auto view = UIView::Create<ShownView>(top.Self());
    // IsHidden goes by the inline display value. A view that was not hidden has none, and having
    // none counts as shown.
    EXPECT_FALSE(view->Root()->Style().Display().has_value());
    EXPECT_FALSE(view->IsHidden());
    EXPECT_FALSE(view->IsTransparent());
}

TEST(UIView, IsElementActiveTable) {
    Panel panel;
    Element& root = panel.AddDocument(DocumentLoader::Parse(R"(<UI><VisualElement name="shown"><VisualElement name="child"/></VisualElement>
        <VisualElement name="hiddenParent" style="display: none"><VisualElement name="inHidden"/></VisualElement>
        <VisualElement name="self" style="display: none"/><VisualElement name="invisible" style="visibility: hidden"/>
        <VisualElement name="transparent" style="opacity: 0; width: 0; height: 0"/></UI>)").root);
    EXPECT_FALSE(UIView::IsElementActive(root.Q("child"))) << "not styled yet";
    panel.UpdateLayout();
    // Has no parent and no panel, for the row that needs an unattached element.
    auto loose = std::make_unique<Element>();
    struct Row {
        const Element* element;
        bool active;
        const char* why;
    };
    // Two things decide: the element must be attached to a panel and styled, and neither it nor an
    // ancestor may have display none. The last two rows show that visibility, opacity and size
    // play no part.
    const Row rows[] = {
        {nullptr, false, "none"},
        {loose.get(), false, "not attached to a panel"},
        {root.Q("child").Get(), true, "attached, no display none above"},
        {&root, true, "the document root"},
        {root.Q("inHidden").Get(), false, "an ancestor has display none"},
        {root.Q("self").Get(), false, "own display none"},
        {root.Q("invisible").Get(), true, "visibility does not count"},
        {root.Q("transparent").Get(), true, "opacity and size do not count"},
    };
    for (const auto& r : rows) EXPECT_EQ(UIView::IsElementActive(r.element), r.active) << r.why;
}

TEST(StyleClass, Names) {
    struct Row {
        std::string actual;
        const char* expected;
    };
    // Nested parts are joined with an underscore, and the modifier follows in lower case after a
    // hyphen; None adds nothing. So Button, Icon, Color with Selected gives
    // button_icon_color-selected.
    const Row rows[] = {
        {StyleClass::ModalCloseState, "modal-close-state"},
        {StyleClass::Label::Get(Modifier::None), "label"},
        {StyleClass::Label::Get(Modifier::Selected), "label-selected"},
        {StyleClass::Label::FontSize::Get(Modifier::None), "label_fontSize"},
        {StyleClass::Label::FontSize::Get(Modifier::LG), "label_fontSize-lg"},
        {StyleClass::Button::Get(Modifier::Selected), "button-selected"},
        {StyleClass::Button::Get(Modifier::None), "button"},
        {StyleClass::Button::SmallLabel::Get(Modifier::XS), "button_smallLabel-xs"},
        {StyleClass::Button::MediumLabel::Get(Modifier::Primary), "button_mediumLabel-primary"},
        {StyleClass::Button::LargeLabel::Get(Modifier::Disabled), "button_largeLabel-disabled"},
        {StyleClass::Button::Icon::Get(Modifier::Loading), "button_icon-loading"},
        {StyleClass::Button::Icon::Color::Get(Modifier::Selected), "button_icon_color-selected"},
        {StyleClass::Button::Icon::Color::Get(Modifier::None), "button_icon_color"},
        {StyleClass::Button::Get(Modifier::Warning), "button-warning"},
        {StyleClass::Button::Get(Modifier::Error), "button-error"},
        {StyleClass::Button::Get(Modifier::Enabled), "button-enabled"},
        {StyleClass::Button::Get(Modifier::SM), "button-sm"},
        {StyleClass::Button::Get(Modifier::MD), "button-md"},
        {StyleClass::Button::Get(Modifier::XL), "button-xl"},
    };
    for (const auto& r : rows) EXPECT_EQ(r.actual, r.expected);
    // Sub-styles never accumulate parts on the shared base list.
    EXPECT_EQ(StyleClass::Button::Icon::Get(Modifier::None), "button_icon");
    // Asked a second time on purpose: if a call left its part on the shared list, this would come
    // out longer than the first answer.
    EXPECT_EQ(StyleClass::Button::Icon::Get(Modifier::None), "button_icon");
    EXPECT_EQ(StyleClass::Button::Get(Modifier::None), "button");
}

TEST(VisualElementExtensions, ClonePrefixesNamesKeepsClassesAndMakesPlainElements) {
    Panel panel;
    Element& root = panel.AddDocument(DocumentLoader::Parse(R"(<UI><VisualElement name="card" class="a b"
        style="position: absolute; flex-direction: row; width: 120px; height: 40px; margin-left: 3px; padding-top: 2px; left: 5px;
        border-top-width: 1px; background-color: #ff0000; border-top-left-radius: 6px; opacity: 0.5; visibility: hidden">
        <Button name="ok" class="c" text="OK"/><Label name="t" text="hi"/></VisualElement></UI>)").root);
    panel.UpdateLayout();
    const Element& card = *root.Q("card");
    // The prefix goes on the names of the whole subtree, so the child ok becomes copy_ok, while
    // classes are taken over unchanged.
    auto copy = VisualElementExtensions::Clone(card, "copy_");
    EXPECT_EQ(copy->Name(), "copy_card");
    EXPECT_EQ(copy->TypeName(), "VisualElement");
    EXPECT_TRUE(copy->HasClass("a") && copy->HasClass("b"));
    ASSERT_EQ(copy->ChildCount(), 2u);
    EXPECT_EQ(copy->RawChild(0)->Name(), "copy_ok");
    EXPECT_EQ(copy->RawChild(0)->TypeName(), "VisualElement") << "kinds and texts are not copied";
    EXPECT_TRUE(copy->RawChild(0)->HasClass("c"));
    const auto& st = copy->Style();
    // Style values sit in a variant, with enums stored as int, hence the casts. std::get throws if
    // a property was copied as another kind of value.
    EXPECT_EQ(std::get<int>(*st.Find(PropertyId::Position)), static_cast<int>(Position::Absolute));
    EXPECT_EQ(std::get<int>(*st.Find(PropertyId::FlexDirection)), static_cast<int>(FlexDirection::Row));
    EXPECT_EQ(std::get<Length>(*st.Find(PropertyId::Width)), Length::Px(120));
    EXPECT_EQ(std::get<Length>(*st.Find(PropertyId::MarginLeft)), Length::Px(3));
    EXPECT_EQ(std::get<Length>(*st.Find(PropertyId::Left)), Length::Px(5));
    EXPECT_EQ(std::get<float>(*st.Find(PropertyId::BorderTopLeftRadius)), 6.0f);
    EXPECT_FALSE(st.Has(PropertyId::BorderTopRightRadius)) << "only the top-left radius";
    EXPECT_EQ(*st.Opacity(), 0.5f);
    EXPECT_EQ(*st.Visibility(), Visibility::Hidden);
    EXPECT_EQ(VisualElementExtensions::FirstChild(card).Get(), card.RawChild(0));
    // The second child is the label, which has no children, so the result is an empty reference.
    EXPECT_FALSE(VisualElementExtensions::FirstChild(*card.RawChild(1)));
    Element e;
    VisualElementExtensions::Hide(e);
    EXPECT_EQ(*e.Style().Display(), Display::None);
    VisualElementExtensions::Show(e);
    // Show writes Flex and does not clear the inline value, so it also overrides a display set by
    // a style sheet.
    EXPECT_EQ(*e.Style().Display(), Display::Flex);
    VisualElementExtensions::Hidden(e);
    // Hidden and Visible change visibility, whereas Hide and Show change display.
    EXPECT_EQ(*e.Style().Visibility(), Visibility::Hidden);
    VisualElementExtensions::Visible(e);
    EXPECT_EQ(*e.Style().Visibility(), Visibility::Visible);
}

}  // namespace

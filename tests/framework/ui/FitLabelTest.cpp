/*
 * Runs labels and safe-area borders in a real UI document, frame by frame, and checks the inline
 * styles they write. UiScene builds the document from markup; a test then changes text, style or
 * screen and steps a few frames, because fitting and geometry changes take effect during frames
 * and not inside the call. The expected font sizes follow from the null renderer's fixed text
 * metrics, and the expected borders from the gap between the screen and its safe area.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/ui/UIDocument.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "framework/ui/FitLabel.h"
#include "framework/ui/SafeAreaBorder.h"
#include "support/LogCheck.h"

using namespace engine::ui;
using Parvell::UI::FitLabel;
using Parvell::UI::SafeAreaBorder;

namespace {

// The null renderer measures 0.6 em per character and 1.2 em per line.
struct UiScene {
    engine::Engine eng{engine::EngineOptions{}};
    engine::Ref<UIDocument> doc;
    explicit UiScene(const std::string& body) {
        Parvell::Core::CoroutineHandler::Reset();
        doc = engine::GameObject::Create("ui")->AddComponent<UIDocument>(UIDocument::Source{"<UI>" + body + "</UI>"});
    }
    // The coroutine handler is reset at both ends of a scene so that no routine passes from one
    // test to the next. This body runs before the members are destroyed, so the document and the
    // engine still exist here.
    ~UiScene() { Parvell::Core::CoroutineHandler::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) eng.Step(1.0f / 60);
    }
    // Dereferences the result of the lookup, so the name must be that of a Label in the scene's
    // markup.
    Label& L(const char* name) { return *doc->RootElement()->Q<Label>(name); }
};

// Reads the inline size, which is what fitting writes. The markup in these tests sets font-size
// inline on each label, so there is a value to dereference.
float InlineSize(Label& l) { return *l.Style().FontSize(); }

TEST(FitLabel, ShrinksALongSingleLineUntilItFits) {
    UiScene s(R"(<Label name="l" style="font-size: 20px; width: 100px; height: 30px"/>)");
    FitLabel fit(s.doc->RootElement()->Q<Label>("l"), false, 10);
    // The original size is known only after the label has been displayed for a while, so frames
    // run before it is read; until then it is 0.
    s.Frames(2);
    EXPECT_EQ(fit.OriginalSize(), 20);
    fit.SetText("abcdefghij");   // 120 px wide at 20 px: needs 16 px
    s.Frames(2);
    // Ten characters take 102 px at 17 px and 96 px at 16 px, so 16 is the first size that fits
    // into 100 px.
    EXPECT_EQ(InlineSize(s.L("l")), 16);
    EXPECT_EQ(s.L("l").Resolved().FontSize(), 16);
    fit.SetText("abc");   // fits at the original size again
    s.Frames(2);
    EXPECT_EQ(InlineSize(s.L("l")), 20);
}

TEST(FitLabel, StopsAtTheMinimumAndAfterNineteenSteps) {
    UiScene s(R"(<Label name="a" style="font-size: 20px; width: 100px; height: 30px"/>
                 <Label name="b" style="font-size: 40px; width: 100px; height: 60px"/>)");
    FitLabel a(s.doc->RootElement()->Q<Label>("a"), false, 12);
    FitLabel b(s.doc->RootElement()->Q<Label>("b"), false, 1);
    s.Frames(2);
    // Thirty characters need 216 px at 12 px and 378 px at 21 px, so neither label gets to fit its
    // 100 px and only the limits end the shrinking. Label b would fit at 5 px, well above its
    // minimum of 1, so it is the step limit that stops it.
    const std::string longText(30, 'x');
    a.SetText(longText);
    b.SetText(longText);
    s.Frames(3);
    EXPECT_EQ(InlineSize(s.L("a")), 12) << "down to, not below, the minimum";
    EXPECT_EQ(InlineSize(s.L("b")), 21) << "at most 19 steps of 1 from 40";
}

TEST(FitLabel, MultiLineShrinksOnlyWhenTooTall) {
    UiScene s(R"(<Label name="wide" style="font-size: 20px; width: 50px; height: 30px"/>
                 <Label name="tall" style="font-size: 40px; width: 500px; height: 31px"/>)");
    FitLabel wide(s.doc->RootElement()->Q<Label>("wide"), true, 5);
    FitLabel tall(s.doc->RootElement()->Q<Label>("tall"), true, 5);
    s.Frames(2);
    // At 20 px this text is 120 px wide in a 50 px label, but one line is 24 px high and stays
    // within the 30 px.
    wide.SetText("abcdefghij");
    tall.SetText("ab");
    s.Frames(3);
    EXPECT_EQ(InlineSize(s.L("wide")), 20) << "width is ignored";
    // A line is 31.2 px high at 26 px and 30 px at 25 px. That takes 15 steps from 40, so the step
    // limit plays no part.
    EXPECT_EQ(InlineSize(s.L("tall")), 25) << "1.2 em lines within 31 px";
}

TEST(FitLabel, WaitsUntilTheLabelIsDisplayed) {
    UiScene s(R"(<VisualElement name="box" style="display: none"><Label name="l" style="font-size: 20px; width: 100px; height: 30px"/></VisualElement>)");
    FitLabel fit(s.doc->RootElement()->Q<Label>("l"), false, 10);
    // The text is set at once; only the fitting waits for the label to be displayed.
    fit.SetText("abcdefghij");
    s.Frames(5);
    EXPECT_EQ(s.L("l").Text(), "abcdefghij");
    EXPECT_EQ(InlineSize(s.L("l")), 20) << "untouched while not displayed";
    EXPECT_EQ(fit.OriginalSize(), 0);
    // Only the ancestor's style changes here. The pending fit then records 20 as the original size
    // and shrinks to 16 without a new SetText.
    s.doc->RootElement()->Q("box")->Style().SetDisplay(Display::Flex);
    s.Frames(3);
    EXPECT_EQ(fit.OriginalSize(), 20);
    EXPECT_EQ(InlineSize(s.L("l")), 16);
}

TEST(FitLabel, IsEnableOffSkipsFittingOnTextButNotOnGeometryChange) {
    UiScene s(R"(<Label name="l" style="font-size: 20px; width: 100px; height: 30px"/>)");
    FitLabel fit(s.doc->RootElement()->Q<Label>("l"), false, 10);
    fit.isEnable = false;
    s.Frames(2);
    fit.SetText("abcdefghij");
    s.Frames(2);
    EXPECT_EQ(InlineSize(s.L("l")), 20);
    s.L("l").Style().SetWidth(Length::Px(60));   // geometry change: fits whatever isEnable says
    s.Frames(3);
    // Ten characters at 11 px need 66 px and at 10 px exactly 60, so a width equal to the label's
    // counts as fitting. 10 is also the minimum passed to the constructor.
    EXPECT_EQ(InlineSize(s.L("l")), 10);
}

TEST(FitLabel, OutlivedRoutinesAreHarmless) {
    UiScene s(R"(<Label name="l" style="font-size: 20px; width: 100px; height: 30px; display: none"/>)");
    {
        // The label is not displayed, so the fit is still waiting when this object goes out of
        // scope. Showing the label and changing its width afterwards would trigger both the
        // routine and the geometry handler if they were still tied to it.
        FitLabel fit(s.doc->RootElement()->Q<Label>("l"), false, 10);
        fit.SetText("abcdefghij");
    }
    s.doc->RootElement()->Q("l")->Style().SetDisplay(Display::Flex);
    s.Frames(3);
    s.doc->RootElement()->Q("l")->Style().SetWidth(Length::Px(50));
    s.Frames(3);
    SUCCEED();
}

TEST(SafeAreaBorder, PadsTheElementWithTheUnsafeMargins) {
    UiScene s(R"(<VisualElement name="content" style="flex-grow: 1"/>)");
    engine::Screen::SetSize(1080, 1920);
    // The rectangle is x, y, width, height with y counted from the top: 80 + 1840 = 1920 leaves
    // nothing at the bottom.
    engine::Screen::SetSafeArea({0, 80, 1080, 1840});   // an 80 px notch at the top
    SafeAreaBorder::Settings settings;
    settings.document = s.doc;
    settings.borderColor = {1, 0, 0, 1};
    settings.multiplier = 0.5f;
    settings.debug = true;
    // Capturing starts before the component is added because the message is logged while
    // AddComponent runs.
    engine::Log::Capture cap;
    auto border = engine::GameObject::Create("safe")->AddComponent<SafeAreaBorder>(settings);
    EXPECT_EQ(border->TopBorder(), 80);
    EXPECT_EQ(border->BottomBorder(), 0);
    EXPECT_EQ(border->LeftBorder(), 0);
    Element& root = *s.doc->RootElement();
    EXPECT_EQ(border->RootElement().Get(), &root);
    // The multiplier scales only the width that is written: 80 * 0.5 = 40, while TopBorder and the
    // log keep the unscaled 80.
    EXPECT_EQ(std::get<float>(*root.Style().Find(PropertyId::BorderTopWidth)), 40);
    EXPECT_EQ(std::get<float>(*root.Style().Find(PropertyId::BorderBottomWidth)), 0);
    EXPECT_EQ(std::get<engine::Color>(*root.Style().Find(PropertyId::BorderTopColor)), (engine::Color{1, 0, 0, 1}));
    EXPECT_TRUE(cap.Contains("[SafeAreaBorder] Applied Safe Area | Screen Orientation: Portrait | Left: 0, Right: 0, Top: 80, Bottom: 0"));
    s.Frames(1);
    EXPECT_FLOAT_EQ(root.Q("content")->Layout().y, 40);
    // A rotation changes the root's geometry: the borders follow.
    engine::Screen::SetSize(1920, 1080);
    // 80 + 1760 = 1840 of 1920, so 80 px remain on the right as well as on the left.
    engine::Screen::SetSafeArea({80, 0, 1760, 1080});
    s.Frames(2);
    EXPECT_EQ(border->LeftBorder(), 80);
    EXPECT_EQ(border->RightBorder(), 80);
    EXPECT_EQ(std::get<float>(*root.Style().Find(PropertyId::BorderLeftWidth)), 40);
    EXPECT_EQ(std::get<float>(*root.Style().Find(PropertyId::BorderTopWidth)), 0);
}

// With colours from the style sheet, the borders get their widths only: a sheet can colour the
// home bar's margin, and a side it leaves alone stays clear.
TEST(SafeAreaBorder, CanLeaveTheColoursToTheStyleSheet) {
    UiScene s(R"(<Style>#content { border-bottom-color: #ff0000; }</Style><VisualElement name="content" style="flex-grow: 1"/>)");
    engine::Screen::SetSize(1080, 1920);
    // 80 + 1800 = 1880 of 1920, which leaves a bottom margin of 40.
    engine::Screen::SetSafeArea({0, 80, 1080, 1800});   // a notch and a home bar
    SafeAreaBorder::Settings settings;
    settings.document = s.doc;
    settings.element = "content";
    settings.colorsFromStyle = true;
    engine::GameObject::Create("safe")->AddComponent<SafeAreaBorder>(settings);
    s.Frames(1);
    Element& content = *s.doc->RootElement()->Q("content");
    EXPECT_EQ(std::get<float>(*content.Style().Find(PropertyId::BorderBottomWidth)), 40);
    // An inline colour would win over the style sheet, so none may be written; the resolved colour
    // is then the sheet's red.
    EXPECT_FALSE(content.Style().Find(PropertyId::BorderBottomColor));
    EXPECT_EQ(content.Resolved().Col(PropertyId::BorderBottomColor), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(content.Resolved().Col(PropertyId::BorderTopColor).a, 0);
}

TEST(SafeAreaBorder, WithoutADocumentItWarnsAndWaitsForInitialize) {
    UiScene s(R"(<VisualElement name="content"/>)");
    engine::Log::Capture cap;
    // Both expectations are set up before the component exists: the first warning comes from
    // AddComponent, the second from the last Initialize.
    testsupport::ExpectLog expectPutOff(engine::LogLevel::Warning, "[SafeAreaBorder] UI document or its root element is missing; initialisation is put off.", 1);
    testsupport::ExpectLog expectMissing(engine::LogLevel::Warning, "[SafeAreaBorder] Element \"missing\" not found", 1);
    auto border = engine::GameObject::Create("safe")->AddComponent<SafeAreaBorder>();
    EXPECT_TRUE(cap.Contains("initialisation is put off"));
    EXPECT_FALSE(border->RootElement());
    border->Edit().document = s.doc;
    border->Edit().element = "content";
    // Changes made through Edit are picked up by Initialize, so it is called again after each
    // round of edits.
    border->Initialize();
    EXPECT_EQ(border->RootElement().Get(), s.doc->RootElement()->Q("content").Get());
    border->Edit().element = "missing";
    border->Edit().debug = true;
    border->Initialize();
    EXPECT_TRUE(cap.Contains("not found"));
}

}  // namespace

/*
 * Follows styling from selector text to resolved values: how selectors are parsed, weighed and
 * matched, how rules, inline styles and inheritance decide a value, and how bad declarations are
 * reported. Tests with a panel read resolved values straight after building it, but once they
 * change classes, pointer state or inline styles they call UpdateStyles before reading again.
 * Tests of sheet errors need no panel; they register the log messages they expect before parsing,
 * then look at the rules that were kept and at the errors, whose text starts with file and line.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/StyleSheet.h"
#include "support/FirstErrorLine.h"
#include "support/LogCheck.h"

using namespace engine::ui;
using uitest::PanelFixture;

namespace {

// Reads the resolved value, so tests compare the outcome of the cascade and not what one rule
// asked for.
engine::Color BgOf(Element& e) { return e.Resolved().BackgroundColor(); }

// The weight is 10000 per id, 100 per class or pseudo-class and 1 per type; combinators and * add
// nothing. So ".a.b:hover" is 3 x 100 = 300, and "#n .a Label" is 10000 + 100 + 1 = 10101.
TEST(Selectors, SpecificityIsIdsThenClassesThenTypes) {
    struct Row {
        const char* selector;
        int specificity;
    };
    const Row rows[] = {
        {"Button", 1},          {".a", 100},        {"#n", 10000},         {"Button.a", 101},
        {".a.b:hover", 300},    {"#n .a Label", 10101}, {"VisualElement > .a", 101}, {"*", 0},
    };
    for (const auto& r : rows) {
        auto sel = ParseSelector(r.selector);
        // Stops the test on a selector that fails to parse, because it is dereferenced next.
        ASSERT_TRUE(sel) << r.selector;
        EXPECT_EQ(sel->specificity, r.specificity) << r.selector;
    }
    // Each is incomplete or unknown: an empty compound, a prefix without a name, a combinator
    // lacking one side, a pseudo-class that does not exist.
    for (const char* bad : {"", ".", "#", "a >", "> a", ":unknown", "a..b"}) EXPECT_FALSE(ParseSelector(bad)) << bad;
}

// The tree is three levels deep: .panel holds .mid, which holds the button. Each selector is tried
// against the button only.
TEST(Selectors, MatchTypeClassNameDescendantAndChild) {
    PanelFixture f(R"(<VisualElement name="outer" class="panel"><VisualElement class="mid">
        <Button name="ok" class="big"/></VisualElement></VisualElement>)");
    Element& ok = f.Get("ok");
    struct Row {
        const char* selector;
        bool matches;
    };
    // A child combinator must not skip a level, so ".panel > Button" fails on the .mid between
    // them. The last two rows want two nested VisualElements below .panel, but only .mid is there,
    // and .panel cannot count as its own descendant. "Button:hover" fails because no pointer has
    // moved.
    const Row rows[] = {
        {"Button", true},          {"Label", false},           {".big", true},           {"#ok", true},
        {"Button.big#ok", true},   {"Button.small", false},    {".panel Button", true},  {".panel > Button", false},
        {".mid > Button", true},   {"#outer .mid .big", true}, {".mid .panel Button", false}, {"Button:hover", false},
        {"*", true},               {".panel > .mid > Button", true}, {".panel > VisualElement Button", true},
        {".panel > VisualElement > VisualElement Button", false},     {".panel VisualElement > VisualElement Button", false},
    };
    // Dereferenced without a check, so a row added here must hold a selector that parses.
    for (const auto& r : rows) EXPECT_EQ(Matches(*ParseSelector(r.selector), ok), r.matches) << r.selector;
}

// Each button is the target of several rules that disagree, so its colour tells which one won. The
// first button is matched by type (1), class (100) and id (10000).
TEST(Cascade, SpecificitySourceOrderInlineAndInheritance) {
    PanelFixture f(R"(<Style>
        Button { background-color: #ff0000; }
        .tab { background-color: #00ff00; }
        #first { background-color: #0000ff; }
        .late { background-color: #111111; }
        .late2 { background-color: #222222; }
        .parent { color: #336699; font-size: 30px; }
      </Style>
      <VisualElement class="parent"><Button name="first" class="tab"/><Button name="second" class="tab"/>
        <Button name="third" class="late late2"/><Button name="inline" class="tab" style="background-color: #ffffff"/>
        <Label name="child"/><Label name="own" style="color: #000000"/></VisualElement>)");
    EXPECT_EQ(BgOf(f.Get("first")), (engine::Color{0, 0, 1, 1})) << "id beats class and type";
    EXPECT_EQ(BgOf(f.Get("second")), (engine::Color{0, 1, 0, 1})) << "class beats type";
    // Both classes weigh 100, so source order decides: 0x22 from .late2, not 0x11 from .late.
    EXPECT_NEAR(BgOf(f.Get("third")).r, 0x22 / 255.0f, 1e-4) << "equal specificity: the later rule wins";
    EXPECT_EQ(BgOf(f.Get("inline")), (engine::Color{1, 1, 1, 1})) << "inline beats every rule";
    // The blue byte of the parent's #336699; the label itself has no colour rule.
    EXPECT_NEAR(f.Get("child").Resolved().Color().b, 0x99 / 255.0f, 1e-4) << "colour is inherited";
    EXPECT_EQ(f.Get("child").Resolved().FontSize(), 30.0f) << "font size is inherited";
    EXPECT_EQ(f.Get("own").Resolved().Color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(BgOf(f.Get("child")).a, 0.0f) << "background is not inherited";
}

// The class goes on the box alone, yet ".on Label" changes the label inside it, so restyling has
// to reach descendants whose own classes stayed the same.
TEST(Cascade, ClassChangesRestyleTheElementAndItsDescendants) {
    PanelFixture f(R"(<Style>.on Label { font-size: 40px; } .on { opacity: 0.5; }</Style>
        <VisualElement name="box"><Label name="t"/></VisualElement>)");
    Element& box = f.Get("box");
    // The font size an element has when neither a rule nor a parent sets one.
    EXPECT_EQ(f.Get("t").Resolved().FontSize(), 14.0f);
    box.AddClass("on");
    f.panel.UpdateStyles();
    EXPECT_EQ(box.Resolved().Opacity(), 0.5f);
    EXPECT_EQ(f.Get("t").Resolved().FontSize(), 40.0f);
    // The class is present, so the toggle removes it and the opacity must return to its initial 1.
    box.ToggleClass("on");
    EXPECT_FALSE(box.HasClass("on"));
    f.panel.UpdateStyles();
    EXPECT_EQ(box.Resolved().Opacity(), 1.0f);
}

// A value must not outlive the rule that gave it. After the class is removed the parent falls back
// to initial values, and the label takes over what the parent then has.
TEST(Cascade, ValuesOfALostRuleFallBackToInitialAndInheritedOnes) {
    PanelFixture f(R"(<Style>.on { color: #ff0000; width: 50px; transition-duration: 2s; } .on Label { font-size: 30px; }</Style>
        <VisualElement name="p" class="on"><Label name="l"/></VisualElement>)");
    Element& p = f.Get("p");
    Element& l = f.Get("l");
    // Makes sure the rules applied in the first place; otherwise the fallback checks below would
    // pass without testing anything.
    ASSERT_EQ(l.Resolved().Color(), (engine::Color{1, 0, 0, 1}));
    ASSERT_FLOAT_EQ(l.Resolved().FontSize(), 30);
    p.RemoveClass("on");
    f.panel.UpdateStyles();
    EXPECT_EQ(p.Resolved().Width(), Length::Auto());
    EXPECT_EQ(p.Resolved().Color(), (engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(std::get<TimeList>(p.Resolved().Get(PropertyId::TransitionDuration)), (TimeList{0.0f}));
    EXPECT_EQ(l.Resolved().Color(), (engine::Color{0, 0, 0, 1})) << "inherits the parent's new value";
    EXPECT_FLOAT_EQ(l.Resolved().FontSize(), 14);
    // The 2s duration was in force until the class went. The new duration of 0 is the one that
    // counts, so colour and width change at once instead of animating.
    EXPECT_TRUE(p.Transitions().empty()) << "the lost duration starts no transition";
}

// The pseudo-class rules all weigh 101, so where several match, the later one in the sheet wins.
// With the pointer down the button is both hovered and active and gets 0.6. The disabled rule
// comes last, so it wins even with the pointer still over the button.
TEST(Cascade, PseudoStatesHoverActiveDisabled) {
    PanelFixture f(R"(<Style>Button { opacity: 1; } Button:hover { opacity: 0.8; } Button:active { opacity: 0.6; }
        Button:disabled { opacity: 0.3; }</Style><Button name="b" style="height: 50px"/>)");
    Button& b = f.Get<Button>("b");
    // The height of 50px in the markup puts this point inside the button.
    f.panel.PointerMove({10, 10});
    f.panel.UpdateStyles();
    EXPECT_FLOAT_EQ(b.Resolved().Opacity(), 0.8f);
    f.panel.PointerDown({10, 10});
    f.panel.UpdateStyles();
    EXPECT_FLOAT_EQ(b.Resolved().Opacity(), 0.6f);
    f.panel.PointerUp({10, 10});
    b.SetEnabled(false);
    f.panel.UpdateStyles();
    EXPECT_FLOAT_EQ(b.Resolved().Opacity(), 0.3f);
}

// The element has no panel or sheet, so only the inline store is involved: an unset property reads
// as an empty optional and not as its initial value.
TEST(InlineStyle, NotSetIsDistinctFromSet) {
    Element e;
    EXPECT_FALSE(e.Style().Display().has_value());
    e.Style().SetDisplay(Display::Flex);
    ASSERT_TRUE(e.Style().Display().has_value());
    EXPECT_EQ(*e.Style().Display(), Display::Flex);
    e.Style().Reset(PropertyId::Display);
    EXPECT_FALSE(e.Style().Has(PropertyId::Display));
    // A value of the wrong kind is refused, not stored.
    engine::Log::Capture cap;
    // Registered before the call that logs it, and expected exactly once.
    testsupport::ExpectLog expectWrongKind(engine::LogLevel::Error, "Inline style: wrong kind of value for width; ignored", 1);
    // A bare float, where width takes a Length.
    e.Style().Set(PropertyId::Width, 3.0f);
    EXPECT_FALSE(e.Style().Has(PropertyId::Width));
    EXPECT_TRUE(cap.Contains("width"));
}

TEST(InlineStyle, ResetReturnsToTheSheetValue) {
    PanelFixture f(R"(<Style>#a { opacity: 0.25; }</Style><VisualElement name="a" style="opacity: 0.75"/>)");
    Element& a = f.Get("a");
    EXPECT_FLOAT_EQ(a.Resolved().Opacity(), 0.75f);
    // Removes only the inline value, which uncovers the sheet's 0.25 and not the initial 1.
    a.Style().Reset(PropertyId::Opacity);
    f.panel.UpdateStyles();
    EXPECT_FLOAT_EQ(a.Resolved().Opacity(), 0.25f);
}

TEST(Values, ParseLengthsColoursAndShorthands) {
    std::vector<Declaration> out;
    std::string err;
    // With three values the second serves both right and left. The four longhands come out
    // clockwise from the top.
    ASSERT_TRUE(ParseDeclaration("margin", "1px 2px 3px", out, err));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(std::get<Length>(out[0].second), Length::Px(1));   // top
    EXPECT_EQ(std::get<Length>(out[1].second), Length::Px(2));   // right
    EXPECT_EQ(std::get<Length>(out[2].second), Length::Px(3));   // bottom
    EXPECT_EQ(std::get<Length>(out[3].second), Length::Px(2));   // left = right
    // Leaves no margin values behind for the indexes below to read.
    out.clear();
    // Each longhand becomes a list, and the same index in all four describes one transition: index
    // 1 is opacity, 0.3 s, ease-in-out, delayed by 0.1 s. The first time in an entry is its
    // duration and the second its delay; 300ms is stored in seconds, and a missing delay as 0.
    ASSERT_TRUE(ParseDeclaration("transition", "left 0.3s ease-out-back, opacity 300ms ease-in-out 0.1s", out, err));
    EXPECT_EQ(std::get<NameList>(out[0].second), (NameList{"left", "opacity"}));
    EXPECT_EQ(std::get<TimeList>(out[1].second), (TimeList{0.3f, 0.3f}));
    EXPECT_EQ(std::get<EasingList>(out[2].second), (EasingList{Easing::EaseOutBack, Easing::EaseInOut}));
    EXPECT_EQ(std::get<TimeList>(out[3].second), (TimeList{0.0f, 0.1f}));
    EXPECT_EQ(*ParseColor("#f00"), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(*ParseColor("rgba(0, 255, 0, 0.5)"), (engine::Color{0, 1, 0, 0.5f}));
    // In the eight-digit form the last two digits are alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(ParseColor("#00000080")->a, 128 / 255.0f, 1e-5);
    EXPECT_FALSE(ParseColor("#12"));
    EXPECT_FALSE(ParseDeclaration("width", "12em", out, err));
    // The British spelling is not a property name, and the message checked next comes from this
    // call.
    EXPECT_FALSE(ParseDeclaration("colour", "red", out, err));
    EXPECT_NE(err.find("unknown property"), std::string::npos);
}

// An error costs as little as possible: a bad value or an unknown property loses its declaration,
// a bad selector its rule, and parsing goes on.
TEST(StyleSheetErrors, ReportedWithFileAndLineAndTheRestLoads) {
    engine::Log::Capture cap;
    testsupport::ExpectLog expectBanana(engine::LogLevel::Error, "Style sheet main.css:2: bad value \"banana\" for \"width\"", 1);
    testsupport::ExpectLog expectSelector(engine::LogLevel::Error, "Style sheet main.css:3: bad selector", 1);
    testsupport::ExpectLog expectProperty(engine::LogLevel::Error, "Style sheet main.css:4: unknown property \"nonsense\"", 1);
    testsupport::ExpectLog expectUnclosed(engine::LogLevel::Error, "Style sheet u.css:1: block not closed", 1);
    // The unclosed block holds the next rule, nested in it, which the toolkit skips.
    testsupport::ExpectLog expectNested(engine::LogLevel::Warning,
                                        "Style sheet u.css: skipped what the toolkit does not support: nested rules (line 2)", 1);
    auto sheet = StyleSheet::Parse(".a { opacity: 0.5; }\n"
                                   ".b { width: banana; height: 10px; }\n"
                                   "..bad { opacity: 1; }\n"
                                   ".c { nonsense: 1; opacity: 0.2 }\n",
                                   "main.css");
    // Rules .a, .b and .c remain, so index 1 below is .b.
    ASSERT_EQ(sheet->Rules().size(), 3u);
    EXPECT_EQ(sheet->Rules()[1].declarations.size(), 1u) << "height survives beside the bad width";
    ASSERT_EQ(sheet->Errors().size(), 3u);
    // rfind with position 0 can match only at the start, so this checks that the message begins
    // with file and line.
    EXPECT_EQ(sheet->Errors()[0].rfind("main.css:2:", 0), 0u) << sheet->Errors()[0];
    EXPECT_EQ(sheet->Errors()[1].rfind("main.css:3:", 0), 0u) << sheet->Errors()[1];
    EXPECT_EQ(sheet->Errors()[2].rfind("main.css:4:", 0), 0u) << sheet->Errors()[2];
    EXPECT_TRUE(cap.Contains("main.css:2"));
    auto unclosed = StyleSheet::Parse(".a { opacity: 0.5;\n.b { opacity: 1; }", "u.css");
    EXPECT_FALSE(unclosed->Errors().empty());
}

}  // namespace

namespace {

using testsupport::FirstErrorLine;

TEST(StyleSheetErrors, LinesCountedAcrossCommentsCarriageReturnsAndTheLastLine) {
    engine::Log::Capture cap;
    // One expectation covers the errors of all the rows, so it sets no count.
    testsupport::ExpectLog expectErrors(engine::LogLevel::Error, "Style sheet t.css:", testsupport::ExpectLog::AnyCount{});
    struct Row {
        const char* text;
        int line;
    };
    const Row rows[] = {
        {"..bad { opacity: 1; }", 1},
        {".a { opacity: 1; }\n\n\n.b { width: wide; }", 4},
        {".a { opacity: 1; }\r\n.b { opacity: 1; }\r\n.c { width: wide; }\r\n", 3},
        {"/* one\ntwo\nthree */ .a {\n opacity: 1;\n width: wide; }", 5},
        {".a { opacity: 1; }\n.b { opacity: 1; }\ntrailing", 3},
        {".a { opacity: 1; }\n.b {\n\n opacity: 1;", 2},
    };
    for (const auto& r : rows) EXPECT_EQ(FirstErrorLine(StyleSheet::Parse(r.text, "t.css")->Errors(), "t.css"), r.line) << r.text;
}

TEST(StyleSheetErrors, AnErrorOnTheLastLineOfALargeSheetHasItsLine) {
    engine::Log::Capture cap;
    testsupport::ExpectLog expectLast(engine::LogLevel::Error, "Style sheet big.css:40001: bad value \"wide\" for \"width\"", 1);
    std::string text;
    constexpr int kRules = 40000;
    for (int i = 0; i < kRules; ++i) text += ".r" + std::to_string(i) + " { opacity: 0.5; }\n";
    text += ".last { width: wide; }";
    auto sheet = StyleSheet::Parse(text, "big.css");
    // The last rule counts although its only declaration was refused.
    EXPECT_EQ(sheet->Rules().size(), static_cast<std::size_t>(kRules) + 1);
    // The rule records its own line, which must agree with the line in the error message.
    EXPECT_EQ(sheet->Rules().back().line, kRules + 1);
    EXPECT_EQ(FirstErrorLine(sheet->Errors(), "big.css"), kRules + 1);
}

}  // namespace

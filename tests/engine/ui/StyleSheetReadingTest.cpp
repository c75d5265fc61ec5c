// Style sheets read as browsers read them: error recovery, ASCII case, value validation,
// `!important`, and what the toolkit skips as unsupported.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/StyleSheet.h"
#include "support/LogCheck.h"

using namespace engine::ui;
using uitest::PanelFixture;

namespace {

// Takes one byte per channel from a 0xRRGGBB number and divides it by 255, so 0x008000 gives green
// 128 / 255, about 0.502, with red and blue at 0. Bits above the lowest 24 are masked away; alpha
// comes only from the second argument.
engine::Color Rgb(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

// The tolerance of 1e-4 absorbs float rounding but is far below one byte step (1 / 255, about
// 0.0039), so neighbouring byte values still count as different. All four channels are checked
// even when an earlier one fails.
void ExpectColor(const engine::Color& actual, const engine::Color& expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4) << what;
}

// The default document: one label with two classes inside a plain element.
constexpr const char* kBody = R"(<VisualElement name="box"><Label name="t" class="a b"/></VisualElement>)";

// One row: a sheet, the markup it styles, and what must come out. The last three members have
// defaults, so a row lists only as many as it needs; one with a warning but no error has to pass
// nullptr for the error to reach the next slot.
struct SheetCase {
    const char* name;
    const char* sheet;
    std::vector<Declaration> expected;   // resolved values of the label "t"
    const char* error = nullptr;         // an error the case provokes
    const char* warning = nullptr;       // a warning the case provokes
    // A replacement body must still hold an element named "t", because the loop reads its results
    // from that element.
    const char* body = kBody;
};

// Every row goes the whole way from markup through the cascade to resolved values. Rows about a
// refused value put a good declaration before the bad one: in "width: 20px; width: -10px" the
// second would win if it were accepted, so a result of 20px shows that it was dropped and the
// first kept.
TEST(StyleSheetReading, EachCaseStylesTheElementAsCssDoes) {
    using P = PropertyId;
    // The label's colour when no rule sets it. Rows whose selector list holds one bad selector
    // expect it: "#1a, .a" loses the whole rule, including the .a part that would have matched.
    const engine::Color black{0, 0, 0, 1};
    // The priority rows set weight against order. In "important beats a higher specificity" the .a
    // rule (100) wins over the later #t rule (10000) only through its mark, which is read in spite
    // of the space and the capitals. In the bracket row the semicolons inside f(...) belong to the
    // refused value, so "color: red" in there is no declaration: the colour stays blue and the
    // width stays auto.
    const std::vector<SheetCase> cases = {
        {"green is CSS's green", ".a { color: green }", {{P::Color, Rgb(0x008000)}}},
        {"lime is full green", ".a { color: lime }", {{P::Color, Rgb(0x00ff00)}}},
        {"a rule after a @media block is kept", "@media all { .b { color: red } } .a { color: blue }",
         {{P::Color, Rgb(0x0000ff)}}, nullptr, "@media (line 1)"},
        {"a rule after @charset is kept", "@charset \"utf-8\"; .a { color: blue }", {{P::Color, Rgb(0x0000ff)}}, nullptr,
         "@charset (line 1)"},
        {"a rule after @import is kept", "@import url(x);\n.a { color: blue }", {{P::Color, Rgb(0x0000ff)}}, nullptr,
         "@import (line 1)"},
        {"a block open at the end is closed there", ".a { color: red; width: 10px",
         {{P::Color, Rgb(0xff0000)}, {P::Width, Length::Px(10)}}, "block not closed"},
        {"a comment inside a compound is nothing", "Label/**/.a { color: blue }", {{P::Color, Rgb(0x0000ff)}}},
        {"property names ignore case", ".a { COLOR: red }", {{P::Color, Rgb(0xff0000)}}},
        {"mixed-case property names", ".a { Width: 10px }", {{P::Width, Length::Px(10)}}},
        {"keywords ignore case", ".a { display: NONE }", {{P::Display, static_cast<int>(Display::None)}}},
        {"colour names ignore case", ".a { color: Red }", {{P::Color, Rgb(0xff0000)}}},
        {"function names ignore case", ".a { color: RGB(0,0,255) }", {{P::Color, Rgb(0x0000ff)}}},
        {"units ignore case", ".a { width: 10PX }", {{P::Width, Length::Px(10)}}},
        {"a length without a unit is refused", ".a { width: 20px; width: 10 }", {{P::Width, Length::Px(20)}},
         "bad value \"10\" for \"width\""},
        {"a negative width is refused", ".a { width: 20px; width: -10px }", {{P::Width, Length::Px(20)}},
         "bad value \"-10px\" for \"width\""},
        {"a negative padding is refused", ".a { padding-top: 5px; padding-top: -5px }", {{P::PaddingTop, Length::Px(5)}},
         "bad value \"-5px\""},
        {"a negative font size is refused", ".a { font-size: 20px; font-size: -3px }", {{P::FontSize, 20.0f}},
         "bad value \"-3px\""},
        {"a negative flex-grow is refused", ".a { flex-grow: 2; flex-grow: -1 }", {{P::FlexGrow, 2.0f}}, "bad value \"-1\""},
        {"a negative margin is taken", ".a { margin-left: -10px }", {{P::MarginLeft, Length::Px(-10)}}},
        {"hexadecimal is no CSS number", ".a { width: 20px; width: 0x10px }", {{P::Width, Length::Px(20)}},
         "bad value \"0x10px\""},
        {"a point needs digits after it", ".a { width: 20px; width: 5.px }", {{P::Width, Length::Px(20)}},
         "bad value \"5.px\""},
        {"an id cannot start with a digit", "#1a, .a { color: red }", {{P::Color, black}}, "bad selector \"#1a, .a\""},
        {"a class cannot start with a digit", ".2b, .a { color: red }", {{P::Color, black}}, "bad selector"},
        {"opacity above one is clamped", ".a { opacity: 1.5 }", {{P::Opacity, 1.0f}}},
        {"opacity below zero is clamped", ".a { opacity: -0.5 }", {{P::Opacity, 0.0f}}},
        {"important beats a later rule", ".a { color: red !important } .a { color: blue }", {{P::Color, Rgb(0xff0000)}}},
        {"important beats a higher specificity", ".a { color: red ! IMPORTANT } #t { color: blue }",
         {{P::Color, Rgb(0xff0000)}}},
        {"important beats an inline style", ".a { color: red !important }", {{P::Color, Rgb(0xff0000)}}, nullptr, nullptr,
         R"(<Label name="t" class="a" style="color: blue"/>)"},
        {"an important inline style beats an important rule", "#t { color: red !important }", {{P::Color, Rgb(0x0000ff)}},
         nullptr, nullptr, R"(<Label name="t" class="a" style="color: blue !important"/>)"},
        {"semicolons inside brackets do not end a declaration", ".a { color: blue; width: f(; color: red ;) }",
         {{P::Color, Rgb(0x0000ff)}, {P::Width, Length::Auto()}}, "bad value \"f(; color: red ;)\" for \"width\""},
        {"a nested rule ends after its block", ".a { color: red; .b { width: 5px } width: 10px }",
         {{P::Color, Rgb(0xff0000)}, {P::Width, Length::Px(10)}}, nullptr, "nested rules (line 1)"},
        {"initial sets the initial value", ".b { flex-grow: 3 } .a { flex-grow: initial }", {{P::FlexGrow, 0.0f}}},
        {"flex with only a basis grows", ".a { flex: 10px }",
         {{P::FlexGrow, 1.0f}, {P::FlexShrink, 1.0f}, {P::FlexBasis, Length::Px(10)}}},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, and declared before the expectations and the panel, so it is
        // destroyed after them.
        engine::Log::Capture quiet;
        // Filled only when the row names a message. Both have to be in place before the panel is
        // built, since that is when the sheet is read and its problems are logged.
        std::optional<testsupport::ExpectLog> error, warning;
        if (c.error) error.emplace(engine::LogLevel::Error, c.error);
        if (c.warning) warning.emplace(engine::LogLevel::Warning, c.warning);
        // Parses the sheet and styles the body in one go; the resolved values are read straight
        // afterwards with no further style update.
        PanelFixture f(std::string("<Style>") + c.sheet + "</Style>" + c.body);
        const ResolvedStyle& s = f.Get("t").Resolved();
        for (const auto& [id, value] : c.expected) {
            // Colours need the tolerance because their channels are quotients. Anything else is
            // compared exactly, and as variants these are equal only if they hold the same type
            // too: an enum must be listed as int, and a font size as float rather than Length.
            if (std::holds_alternative<engine::Color>(value)) ExpectColor(s.Col(id), std::get<engine::Color>(value), Info(id).name);
            else EXPECT_EQ(s.Get(id), value) << Info(id).name << " is " << ToString(s.Get(id));
        }
    }
}

struct ValueCase {
    const char* property;
    const char* value;
    std::optional<StyleValue> expected;   // none: refused
};

// Calls the declaration parser directly, with no sheet, cascade or panel, so the values are those
// parsed and not those computed. That is why opacity 2 stays 2 here, while the sheet test above
// sees 1.5 come out as 1.
TEST(StyleSheetReading, DeclarationsAreValidatedAsCssValidatesThem) {
    // Some rows convert or clamp: 0.25turn is a quarter of 360 degrees, so 90, 100MS is 0.1
    // seconds, and rgb(300, 0, -5) is held to 255, 0, 0. A bare 0 passes as a length but not as an
    // angle or a time, which need their unit even at zero. Percentages and plain numbers cannot be
    // mixed within one rgb().
    const ValueCase cases[] = {
        {"width", "0", Length::Px(0)},
        {"width", "10", std::nullopt},
        {"width", "+5px", Length::Px(5)},
        {"width", ".5px", Length::Px(0.5f)},
        {"width", "1e1px", Length::Px(10)},
        {"width", "50%", Length::Percent(50)},
        {"width", "12em", std::nullopt},
        {"width", "10 px", std::nullopt},
        {"max-width", "none", Length::None()},
        {"width", "none", std::nullopt},
        {"left", "-10px", Length::Px(-10)},
        {"min-height", "-1px", std::nullopt},
        {"flex-basis", "-1px", std::nullopt},
        {"flex-grow", "1px", std::nullopt},
        {"flex-shrink", "-2", std::nullopt},
        {"border-top-width", "-1px", std::nullopt},
        {"border-top-left-radius", "-4px", std::nullopt},
        {"rotate", "90", std::nullopt},
        {"rotate", "90DEG", 90.0f},
        {"rotate", "0.25turn", 90.0f},
        {"rotate", "0", std::nullopt},
        {"rotate", "none", 0.0f},
        {"opacity", "50%", 0.5f},
        {"opacity", "2", 2.0f},   // clamped only when computed
        {"transition-duration", "0", std::nullopt},
        {"transition-duration", "-1s", std::nullopt},
        {"transition-duration", "100MS", TimeList{0.1f}},
        {"transition-delay", "-1s", TimeList{-1.0f}},
        {"transition-timing-function", "EASE-OUT-BACK", EasingList{Easing::EaseOutBack}},
        {"color", "rgb(300, 0, -5)", engine::Color{1, 0, 0, 1}},
        {"color", "rgba(0, 0, 255, 1.5)", engine::Color{0, 0, 1, 1}},
        {"color", "rgb(100%, 0%, 0%)", engine::Color{1, 0, 0, 1}},
        {"color", "rgb(100%, 0, 0)", std::nullopt},
        {"color", "#0000FF", engine::Color{0, 0, 1, 1}},
        {"color", "clear", std::nullopt},
        {"background-image", "URL(\"UI/Image/A\")", BackgroundImage::FromPath("UI/Image/A")},
        {"background-image", "url(UI/Image/A)", BackgroundImage::FromPath("UI/Image/A")},
        {"background-image", "resource(\"UI/Image/A\")", BackgroundImage::FromPath("UI/Image/A")},
        {"align-items", "auto", std::nullopt},
        {"align-self", "auto", static_cast<int>(Align::Auto)},
        {"font-weight", "BOLD", static_cast<int>(FontWeight::Bold)},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.property) + ": " + c.value);
        // Fresh for each row, so index 0 below cannot be a leftover from the row before.
        std::vector<Declaration> out;
        std::string error;
        const bool taken = ParseDeclaration(c.property, c.value, out, error);
        EXPECT_EQ(taken, c.expected.has_value()) << error;
        // A refused value has nothing more to compare. The second test covers a value taken
        // against expectation: that failure is already recorded, and reading the empty optional
        // below would be undefined behaviour.
        if (!taken || !c.expected) continue;
        // Each accepted row must use a longhand, which yields one declaration; a shorthand such as
        // margin yields several. Being an ASSERT, a failure ends the test and leaves the later
        // rows unchecked.
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].first, *FindProperty(c.property));
        // Picks the comparison by the type the row expects. Colours, single floats and times get a
        // tolerance because they come out of divisions and unit conversions; of a time list only
        // the first entry is compared. Lengths, enums, easings and images must be equal exactly.
        if (std::holds_alternative<engine::Color>(*c.expected)) ExpectColor(std::get<engine::Color>(out[0].second), std::get<engine::Color>(*c.expected), c.value);
        else if (std::holds_alternative<float>(*c.expected)) EXPECT_NEAR(std::get<float>(out[0].second), std::get<float>(*c.expected), 1e-4);
        else if (std::holds_alternative<TimeList>(*c.expected)) EXPECT_NEAR(std::get<TimeList>(out[0].second).at(0), std::get<TimeList>(*c.expected)[0], 1e-6);
        else EXPECT_EQ(out[0].second, *c.expected) << ToString(out[0].second);
    }
    // In the transition shorthand a negative time can only be the delay.
    std::vector<Declaration> out;
    std::string error;
    ASSERT_TRUE(ParseDeclaration("transition", "opacity -1s", out, error)) << error;
    // The shorthand expands to four longhands in a fixed order: property names, durations,
    // easings, delays. The indexes 1 and 3 below rely on it.
    ASSERT_EQ(out.size(), 4u);
    // A single time is normally the duration. Here -1s cannot be one, so it goes to the delay and
    // the duration keeps its initial 0.
    EXPECT_EQ(std::get<TimeList>(out[1].second), (TimeList{0.0f})) << "duration";
    EXPECT_EQ(std::get<TimeList>(out[3].second), (TimeList{-1.0f})) << "delay";
    out.clear();
    // With two negative times one of them would have to be the duration, so the whole shorthand is
    // refused.
    EXPECT_FALSE(ParseDeclaration("transition", "opacity -1s -2s", out, error));
}

// Includes both spellings of gray, a name in mixed case, and "transparent", whose alpha is 0 where
// the other names give 1.
TEST(StyleSheetReading, NamedColoursHaveCssValues) {
    const std::pair<const char*, engine::Color> cases[] = {
        {"green", Rgb(0x008000)},       {"lime", Rgb(0x00ff00)},      {"gray", Rgb(0x808080)},
        {"grey", Rgb(0x808080)},        {"maroon", Rgb(0x800000)},    {"purple", Rgb(0x800080)},
        {"rebeccapurple", Rgb(0x663399)}, {"DarkSlateGray", Rgb(0x2f4f4f)}, {"lightgoldenrodyellow", Rgb(0xfafad2)},
        {"yellowgreen", Rgb(0x9acd32)}, {"aliceblue", Rgb(0xf0f8ff)}, {"transparent", engine::Color{0, 0, 0, 0}},
    };
    for (const auto& [name, expected] : cases) {
        const auto c = ParseColor(name);
        // An ASSERT, since the result is dereferenced on the next line.
        ASSERT_TRUE(c) << name;
        ExpectColor(*c, expected, name);
    }
    // Starts with a known name, so a lookup that matched only a prefix would wrongly accept it.
    EXPECT_FALSE(ParseColor("greenish"));
}

TEST(StyleSheetReading, WhatTheToolkitDoesNotSupportIsNamedOncePerSheet) {
    engine::Log::Capture quiet;
    // Set up before the parse that logs the warning; the final 1 is the number of times it must
    // appear.
    testsupport::ExpectLog expect(engine::LogLevel::Warning,
                                  "Style sheet s.css: skipped what the toolkit does not support: @media (line 1, 2 times), "
                                  "inherit (line 2, 2 times), space-separated rgb() (line 3), numeric font-weight (line 4), "
                                  "sibling combinators (line 5), :first-child (line 6)",
                                  1);
    auto sheet = StyleSheet::Parse("@media all { .x { color: red } } @media print { }\n"
                                   ".a { color: inherit; width: inherit }\n"
                                   ".a { color: rgb(0 0 255) }\n"
                                   ".a { font-weight: 700; width: 10px }\n"
                                   ".a + .b { color: red }\n"
                                   ".a:first-child { color: red }\n",
                                   "s.css");
    // Unsupported is kept apart from wrong: nothing in this sheet counts as an error. The message
    // is evaluated only on failure, so front() is not called on an empty list when the check
    // passes.
    EXPECT_TRUE(sheet->Errors().empty()) << sheet->Errors().front();
    // Eight uses but six entries, as the second @media and the second inherit join the first.
    EXPECT_EQ(sheet->Unsupported().size(), 6u);
    ASSERT_EQ(sheet->Rules().size(), 3u) << "the rules with unsupported selectors are skipped";
    EXPECT_EQ(sheet->Rules()[2].declarations.size(), 1u) << "the width beside the numeric weight is kept";
}

// The counterpart for style attributes, where the scope is the document rather than the sheet:
// both labels use var(), yet it is named once, at the line of the first.
TEST(StyleSheetReading, StyleAttributesNameWhatIsUnsupportedOncePerDocument) {
    engine::Log::Capture quiet;
    testsupport::ExpectLog expect(engine::LogLevel::Warning,
                                  "Layout <inline>: skipped what the toolkit does not support in style attributes: "
                                  "var() (line 1), the unit em (line 2)",
                                  1);
    PanelFixture f("<Label name=\"t\" style=\"width: var(--w); height: 10px\"/>\n"
                   "<Label name=\"u\" style=\"width: var(--w); height: 2em\"/>");
    EXPECT_TRUE(f.errors.empty());
    // The skipped width does not take the height in the same attribute with it.
    EXPECT_EQ(f.Get("t").Resolved().Height(), Length::Px(10));
}

// The sheet's index offers an element only the rules whose rightmost compound can match it
// (past a few dozen selectors; a smaller sheet offers them all).
TEST(StyleSheetReading, ElementsAreOfferedOnlyTheRulesThatCanMatchThem) {
    // A hundred rules of two selectors each push the sheet past the size below which all rules are
    // offered. None may be offered to the label: it has neither the class x nor any of the names.
    // Filing "Label.x" under its type instead of its class would let them all through.
    std::string others;
    for (int i = 0; i < 100; ++i) others += ".other" + std::to_string(i) + " Label.x, #other" + std::to_string(i) + " { opacity: 1 }\n";
    auto sheet = StyleSheet::Parse("#t { opacity: 1 }\n"            // 0: by name
                                   ".a { opacity: 1 }\n"            // 1: by class
                                   ".x.b { opacity: 1 }\n"          // 2: by one of its classes
                                   "Label { opacity: 1 }\n"         // 3: by type
                                   "* { opacity: 1 }\n"             // 4: universal
                                   ".a :hover { opacity: 1 }\n"     // 5: universal (pseudo only)
                                   "#u, .c, Button, .a Label { opacity: 1 }\n"     // 6: three misses, one type
                                   + others);
    // Stands alone, without a panel or a parent. Candidates are judged by the rightmost compound
    // only, so ".a :hover" and ".a Label" are offered although the label has no ancestor, and
    // ".x.b" although it lacks x. Being offered is not yet a match.
    Label label("t");
    label.AddClass("a");
    label.AddClass("b");
    std::vector<RuleSelector> scratch;
    auto small = StyleSheet::Parse(".a { opacity: 1 } .b { opacity: 1 }");
    // The label has both classes, so two is right whether or not the small sheet is filtered.
    EXPECT_EQ(small->Candidates(label, scratch).size(), 2u);
    // A multiset ignores the order of the offers but still shows a selector offered twice.
    std::multiset<std::pair<std::uint32_t, std::uint32_t>> got;
    for (const RuleSelector& r : sheet->Candidates(label, scratch)) got.emplace(r.rule, r.selector);
    // Each pair is the rule's index and the selector's index within its list: {6, 3} is ".a
    // Label", the fourth selector of rule 6, whose first three miss.
    const std::multiset<std::pair<std::uint32_t, std::uint32_t>> expected{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 3}};
    EXPECT_EQ(got, expected);
}

// N rules over N elements, each element matched by its own rule: the style pass tries each
// element against its own rules only, not against all N.
TEST(StyleSheetReading, ManyRulesOverManyElementsOfferEachElementItsOwnRules) {
    constexpr int kCount = 2000;
    std::string sheet;
    std::string body = "<VisualElement name=\"list\">";
    for (int i = 0; i < kCount; ++i) {
        // Widths repeat every 50 rules, so e123 must come out 23px wide.
        sheet += ".r" + std::to_string(i) + " { width: " + std::to_string(i % 50) + "px }\n";
        body += "<VisualElement name=\"e" + std::to_string(i) + "\" class=\"r" + std::to_string(i) + "\"/>";
    }
    body += "</VisualElement>";
    PanelFixture f("<Style>" + sheet + "</Style>" + body);
    // The same text parsed once more, to have a sheet whose candidates can be counted; the panel
    // shows that the widths are right.
    auto parsed = StyleSheet::Parse(sheet);
    std::size_t offered = 0;
    std::vector<RuleSelector> scratch;
    for (int i = 0; i < kCount; ++i) {
        const Element& e = f.Get("e" + std::to_string(i));
        offered += parsed->Candidates(e, scratch).size();
        EXPECT_EQ(e.Resolved().Width(), Length::Px(static_cast<float>(i % 50)));
    }
    // One offer per element gives 2000 in total. Trying each rule on each element would give
    // 4,000,000.
    EXPECT_EQ(offered, static_cast<std::size_t>(kCount));
}

}  // namespace

/*
 * Lays out small XML documents and compares the resulting rectangles with fixed numbers. Two
 * tables of cases feed two parameterised suites; both run through ExpectLayout, which builds a
 * panel from the case, insists that the document was accepted without errors, and then compares
 * the named elements. The later tests keep one panel alive, change its texts, styles, children or
 * size, and check what is measured again, where boxes end up and which events fire. Some of them
 * install their own text measurer, to count calls or to control the width of a character.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Label.h"

using engine::Rect;
using uitest::PanelFixture;

namespace {

// One row of a table. The name serves as test name and as the text printed for the parameter, so
// it should say what the case shows. Only elements listed in expected are compared: a wrapper
// without a name can be checked only through the boxes of its children. The texts are string
// literals, so rows can be copied freely without the pointers going stale.
struct LayoutCase {
    const char* name;
    const char* body;   // inside <UI> (a 400x300 column root)
    // Positions count from the outer edge of the parent, border included, while absolute offsets
    // count from inside the border. In a parent of 400 x 300 with a border of 1, left: 10px
    // therefore gives x 11, and right: 10px with a width of 50 gives 400 - 1 - 10 - 50 = 339.
    std::vector<std::pair<const char*, Rect>> expected;   // layout rectangles relative to the parent
};

// Shrinking weighs each item by flex-shrink times its base size. Items of 300 and 200 overflow a
// row of 400 by 100 and give up 60 and 40, which leaves 240 and 160. With min-width: 280px the
// first can give up only 20, so it stops there, and the second takes the other 80 and ends at 120.
// Growing has the same second round: two equal items would get 200 each, but with max-width: 100px
// the first stops at 100 and the other gets 300.
std::vector<LayoutCase> Cases() {
    // Some numbers take several steps. With space-evenly, two items of 100 leave 200 free for
    // three gaps of 66.667, so b starts at 66.667 + 100 + 66.667 = 233.333. In the margins case
    // the content box is 400 - 4 - 20 = 376 wide and starts at 12; b's margin of 10% is 37.6 of
    // that width, and its y is 12 + 5 + 20 + 5 = 42, as margins do not collapse. "abcd" at 20px
    // measures 40 x 24, and padding makes it 44 x 28. "aaaa bbbb cccc" at 10px needs 70, so in 60
    // it takes two lines of 12.
    return {
        {"column stacks and stretches",
         R"(<VisualElement name="a" style="height: 50px"/><VisualElement name="b" style="height: 100px"/>)",
         {{"a", {0, 0, 400, 50}}, {"b", {0, 50, 400, 100}}}},
        {"grow shares the free space by factor",
         R"(<VisualElement style="flex-direction: row; height: 100px"><VisualElement name="a" style="width: 100px"/>
            <VisualElement name="b" style="flex-grow: 1"/><VisualElement name="c" style="flex-grow: 3"/></VisualElement>)",
         {{"a", {0, 0, 100, 100}}, {"b", {100, 0, 75, 100}}, {"c", {175, 0, 225, 100}}}},
        {"shrink shares the overflow by shrink x basis",
         R"(<VisualElement style="flex-direction: row; height: 10px"><VisualElement name="a" style="width: 300px"/>
            <VisualElement name="b" style="width: 200px"/></VisualElement>)",
         {{"a", {0, 0, 240, 10}}, {"b", {240, 0, 160, 10}}}},
        {"shrink stops at min-width and the rest shrinks more",
         R"(<VisualElement style="flex-direction: row; height: 10px"><VisualElement name="a" style="width: 300px; min-width: 280px"/>
            <VisualElement name="b" style="width: 200px"/></VisualElement>)",
         {{"a", {0, 0, 280, 10}}, {"b", {280, 0, 120, 10}}}},
        {"flex-shrink 0 keeps its size",
         R"(<VisualElement style="flex-direction: row; height: 10px"><VisualElement name="a" style="width: 300px; flex-shrink: 0"/>
            <VisualElement name="b" style="width: 200px"/></VisualElement>)",
         {{"a", {0, 0, 300, 10}}, {"b", {300, 0, 100, 10}}}},
        {"grow stops at max-width",
         R"(<VisualElement style="flex-direction: row; height: 10px"><VisualElement name="a" style="flex-grow: 1; max-width: 100px"/>
            <VisualElement name="b" style="flex-grow: 1"/></VisualElement>)",
         {{"a", {0, 0, 100, 10}}, {"b", {100, 0, 300, 10}}}},
        {"flex-basis with equal grow",
         R"(<VisualElement style="flex-direction: row; height: 10px"><VisualElement name="a" style="flex-basis: 100px; flex-grow: 1"/>
            <VisualElement name="b" style="flex-basis: 50px; flex-grow: 1"/></VisualElement>)",
         {{"a", {0, 0, 225, 10}}, {"b", {225, 0, 175, 10}}}},
        {"flex shorthand",
         R"(<VisualElement style="flex-direction: row; height: 10px"><VisualElement name="a" style="flex: 1"/>
            <VisualElement name="b" style="flex: 3"/></VisualElement>)",
         {{"a", {0, 0, 100, 10}}, {"b", {100, 0, 300, 10}}}},
        {"justify center",
         R"(<VisualElement style="flex-direction: row; height: 10px; justify-content: center"><VisualElement name="a" style="width: 100px"/>
            <VisualElement name="b" style="width: 100px"/></VisualElement>)",
         {{"a", {100, 0, 100, 10}}, {"b", {200, 0, 100, 10}}}},
        {"justify flex-end",
         R"(<VisualElement style="flex-direction: row; height: 10px; justify-content: flex-end"><VisualElement name="a" style="width: 100px"/>
            <VisualElement name="b" style="width: 100px"/></VisualElement>)",
         {{"a", {200, 0, 100, 10}}, {"b", {300, 0, 100, 10}}}},
        {"justify space-between",
         R"(<VisualElement style="flex-direction: row; height: 10px; justify-content: space-between"><VisualElement name="a" style="width: 100px"/>
            <VisualElement name="b" style="width: 100px"/><VisualElement name="c" style="width: 100px"/></VisualElement>)",
         {{"a", {0, 0, 100, 10}}, {"b", {150, 0, 100, 10}}, {"c", {300, 0, 100, 10}}}},
        {"justify space-around",
         R"(<VisualElement style="flex-direction: row; height: 10px; justify-content: space-around"><VisualElement name="a" style="width: 100px"/>
            <VisualElement name="b" style="width: 100px"/></VisualElement>)",
         {{"a", {50, 0, 100, 10}}, {"b", {250, 0, 100, 10}}}},
        {"justify space-evenly",
         R"(<VisualElement style="flex-direction: row; height: 10px; justify-content: space-evenly"><VisualElement name="a" style="width: 100px"/>
            <VisualElement name="b" style="width: 100px"/></VisualElement>)",
         {{"a", {66.667f, 0, 100, 10}}, {"b", {233.333f, 0, 100, 10}}}},
        {"justify in a column",
         R"(<VisualElement name="a" style="height: 50px"/><VisualElement name="b" style="height: 50px"/>)",
         {{"a", {0, 0, 400, 50}}, {"b", {0, 50, 400, 50}}}},
        {"align-items center, flex-end and align-self",
         R"(<VisualElement style="flex-direction: row; height: 100px; align-items: center"><VisualElement name="a" style="width: 10px; height: 40px"/>
            <VisualElement name="b" style="width: 10px; height: 40px; align-self: flex-end"/>
            <VisualElement name="c" style="width: 10px; align-self: stretch"/>
            <VisualElement name="d" style="width: 10px; height: 40px; align-self: flex-start"/></VisualElement>)",
         {{"a", {0, 30, 10, 40}}, {"b", {10, 60, 10, 40}}, {"c", {20, 0, 10, 100}}, {"d", {30, 0, 10, 40}}}},
        {"align-items center in a column centres horizontally",
         R"(<VisualElement style="align-items: center"><VisualElement name="a" style="width: 100px; height: 10px"/></VisualElement>)",
         {{"a", {150, 0, 100, 10}}}},
        {"wrap breaks lines and the container takes their height",
         R"(<VisualElement name="w" style="flex-direction: row; flex-wrap: wrap"><VisualElement name="a" style="width: 150px; height: 50px"/>
            <VisualElement name="b" style="width: 150px; height: 50px"/><VisualElement name="c" style="width: 150px; height: 30px"/></VisualElement>)",
         {{"w", {0, 0, 400, 80}}, {"a", {0, 0, 150, 50}}, {"b", {150, 0, 150, 50}}, {"c", {0, 50, 150, 30}}}},
        {"wrap-reverse stacks lines from the end",
         R"(<VisualElement style="flex-direction: row; flex-wrap: wrap-reverse; height: 100px"><VisualElement name="a" style="width: 300px; height: 20px"/>
            <VisualElement name="b" style="width: 300px; height: 20px"/></VisualElement>)",
         {{"a", {0, 80, 300, 20}}, {"b", {0, 60, 300, 20}}}},
        {"percent sizes of the parent's content box",
         R"(<VisualElement name="a" style="width: 50%; height: 25%"/>)", {{"a", {0, 0, 200, 75}}}},
        {"margins, padding and borders",
         R"(<VisualElement name="box" style="height: 100px; padding: 10px; border-width: 2px">
              <VisualElement name="a" style="height: 20px; margin: 5px"/><VisualElement name="b" style="height: 20px; margin-left: 10%"/></VisualElement>)",
         {{"a", {17, 17, 366, 20}}, {"b", {12 + 37.6f, 42, 376 - 37.6f, 20}}}},
        {"absolute children by offsets, out of the flow",
         R"(<VisualElement name="p" style="left: 0; height: 300px; border-width: 1px">
              <VisualElement name="a" style="position: absolute; left: 10px; top: 20px; width: 50px; height: 60px"/>
              <VisualElement name="b" style="position: absolute; right: 10px; bottom: 10px; width: 50px; height: 50px"/>
              <VisualElement name="c" style="position: absolute; left: 0; right: 0; height: 10px"/>
              <VisualElement name="d" style="height: 10px"/></VisualElement>)",
         {{"a", {11, 21, 50, 60}}, {"b", {339, 239, 50, 50}}, {"c", {1, 1, 398, 10}}, {"d", {1, 1, 398, 10}}}},
        {"absolute percentages against the padding box",
         R"(<VisualElement name="a" style="position: absolute; left: 25%; top: 50%; width: 50%; height: 10%"/>)",
         {{"a", {100, 150, 200, 30}}}},
        {"column-reverse",
         R"(<VisualElement style="height: 300px; flex-direction: column-reverse"><VisualElement name="a" style="height: 50px"/>
            <VisualElement name="b" style="height: 100px"/></VisualElement>)",
         {{"a", {0, 250, 400, 50}}, {"b", {0, 150, 400, 100}}}},
        {"row-reverse with margins",
         R"(<VisualElement style="flex-direction: row-reverse; height: 10px"><VisualElement name="a" style="width: 100px; margin-right: 5px"/>
            <VisualElement name="b" style="width: 50px"/></VisualElement>)",
         {{"a", {295, 0, 100, 10}}, {"b", {245, 0, 50, 10}}}},
        {"min and max sizes",
         R"(<VisualElement name="a" style="max-width: 100px; height: 10px"/><VisualElement name="b" style="height: 10px; min-height: 30px"/>
            <VisualElement name="c" style="height: 80%; max-height: 50px"/>)",
         {{"a", {0, 0, 100, 10}}, {"b", {0, 10, 400, 30}}, {"c", {0, 40, 400, 50}}}},
        {"relative offsets move only the element",
         R"(<VisualElement name="a" style="height: 50px; left: 10px; top: 5px"/><VisualElement name="b" style="height: 50px; bottom: 5px"/>)",
         {{"a", {10, 5, 400, 50}}, {"b", {0, 45, 400, 50}}}},
        {"display none takes no space",
         R"(<VisualElement name="a" style="height: 50px; display: none"/><VisualElement name="b" style="height: 50px"/>)",
         {{"a", {0, 0, 0, 0}}, {"b", {0, 0, 400, 50}}}},
        {"auto height from content and padding",
         R"(<VisualElement name="box" style="padding: 5px"><VisualElement style="height: 30px"/><VisualElement style="height: 30px"/></VisualElement>)",
         {{"box", {0, 0, 400, 70}}}},
        {"auto width of a row item from its content",
         R"(<VisualElement style="flex-direction: row; height: 50px"><VisualElement name="a" style="padding: 4px"><VisualElement style="width: 30px; height: 10px"/></VisualElement></VisualElement>)",
         {{"a", {0, 0, 38, 50}}}},
        {"text leaf measured (estimate: 0.5 em per Latin character, 1.2 em lines)",
         R"(<VisualElement style="flex-direction: row; align-items: flex-start"><Label name="t" text="abcd" style="font-size: 20px; padding: 2px"/></VisualElement>)",
         {{"t", {0, 0, 44, 28}}}},
        {"text wraps at a set width",
         R"(<Label name="t" text="ab cd ef" style="font-size: 20px; width: 50px"/>)", {{"t", {0, 0, 50, 48}}}},
        {"nowrap text stays on one line",
         R"(<Label name="t" text="ab cd ef" style="font-size: 20px; width: 50px; white-space: nowrap"/>)", {{"t", {0, 0, 50, 24}}}},
        {"text stretched in a column wraps at the column width",
         R"(<VisualElement style="width: 60px"><Label name="t" text="aaaa bbbb cccc" style="font-size: 10px"/></VisualElement>)",
         {{"t", {0, 0, 60, 24}}}},
        {"text centred in a column is no wider than the column and wraps there",
         R"(<VisualElement style="width: 60px; align-items: center"><Label name="t" text="aaaa bbbb cccc" style="font-size: 10px"/></VisualElement>)",
         {{"t", {0, 0, 60, 24}}}},
        {"an absolute child without offsets takes its place from justify-content and align-items",
         R"(<VisualElement style="width: 200px; height: 100px; justify-content: center; align-items: flex-end">
            <VisualElement name="a" style="position: absolute; width: 50px; height: 20px"/></VisualElement>)",
         {{"a", {150, 40, 50, 20}}}},
        {"an absolute child's offset wins on its axis; a row centres it across",
         R"(<VisualElement style="flex-direction: row; width: 200px; height: 100px; justify-content: flex-end; align-items: center">
            <VisualElement name="a" style="position: absolute; left: 10px; width: 50px; height: 20px"/></VisualElement>)",
         {{"a", {10, 40, 50, 20}}}},
        {"short text centred in a column keeps its own width",
         R"(<VisualElement style="width: 60px; align-items: center"><Label name="t" text="aaaa" style="font-size: 10px"/></VisualElement>)",
         {{"t", {20, 0, 20, 12}}}},
    };
}

// CSS behaviours, each with the boxes the Flexbox and box-model rules give.
std::vector<LayoutCase> CssCases() {
    // Worked examples: grow factors of 0.25 and 0.25 hand out half of the free 300, so 75 each.
    // Two auto margins share the free 150, which puts b at 50 + 75 = 125. An item with basis 50
    // and min-width 70 counts as 70 before the row decides between growing and shrinking: 70 + 40
    // exceeds 100, so the row shrinks despite its grow factors, and d drops from 40 to 30. An
    // auto-sized wrapping row takes the space available but no less than its widest item: 150 in a
    // parent of 100, which centring places at -25.
    return {
        {"grow factors summing below one hand out only that fraction",
         R"(<VisualElement style="flex-direction: row; width: 300px; height: 10px"><VisualElement name="a" style="flex-grow: 0.5"/></VisualElement>
            <VisualElement style="flex-direction: row; width: 300px; height: 10px"><VisualElement name="b" style="flex-grow: 0.25"/>
            <VisualElement name="c" style="flex-grow: 0.25"/></VisualElement>)",
         {{"a", {0, 0, 150, 10}}, {"b", {0, 0, 75, 10}}, {"c", {75, 0, 75, 10}}}},
        {"grow factors below one with a fixed item",
         R"(<VisualElement style="flex-direction: row; width: 300px; height: 10px"><VisualElement name="a" style="width: 100px; flex-grow: 0.5"/>
            <VisualElement name="b" style="width: 100px"/></VisualElement>)",
         {{"a", {0, 0, 150, 10}}, {"b", {150, 0, 100, 10}}}},
        {"shrink factors summing below one take back only that fraction of the overflow",
         R"(<VisualElement style="flex-direction: row; width: 300px; height: 10px"><VisualElement name="a" style="width: 400px; flex-shrink: 0.5"/></VisualElement>)",
         {{"a", {0, 0, 350, 10}}}},
        {"auto main margins absorb the free space before justify-content",
         R"(<VisualElement style="flex-direction: row; width: 300px; height: 10px; justify-content: center">
              <VisualElement name="a" style="width: 50px"/><VisualElement name="b" style="width: 50px; margin-left: auto"/></VisualElement>
            <VisualElement style="flex-direction: row; width: 300px; height: 10px"><VisualElement name="c" style="width: 100px; margin: 0 auto"/></VisualElement>)",
         {{"a", {0, 0, 50, 10}}, {"b", {250, 0, 50, 10}}, {"c", {100, 0, 100, 10}}}},
        {"several auto margins share the free space equally and are zero when the items overflow",
         R"(<VisualElement style="flex-direction: row; width: 300px; height: 10px"><VisualElement name="a" style="width: 50px; margin-right: auto"/>
              <VisualElement name="b" style="width: 50px"/><VisualElement name="c" style="width: 50px; margin-left: auto"/></VisualElement>
            <VisualElement style="flex-direction: row; width: 100px; height: 10px; justify-content: flex-end">
              <VisualElement name="d" style="width: 150px; flex-shrink: 0; margin-left: auto; margin-right: auto"/></VisualElement>)",
         {{"a", {0, 0, 50, 10}}, {"b", {125, 0, 50, 10}}, {"c", {250, 0, 50, 10}}, {"d", {-50, 0, 150, 10}}}},
        {"auto cross margins centre or push an item and disable stretching",
         R"(<VisualElement style="flex-direction: row; height: 100px"><VisualElement name="a" style="width: 10px; height: 20px; margin-top: auto"/>
            <VisualElement name="b" style="width: 10px; height: 20px; margin: auto 0"/><VisualElement name="c" style="width: 10px; margin-bottom: auto"/>
            <VisualElement name="d" style="width: 10px; height: 150px; margin-top: auto"/></VisualElement>)",
         {{"a", {0, 80, 10, 20}}, {"b", {10, 40, 10, 20}}, {"c", {20, 0, 10, 0}}, {"d", {30, 0, 10, 150}}}},
        {"margin auto centres on both axes of a column",
         R"(<VisualElement name="a" style="width: 100px; height: 50px; margin: auto"/>)", {{"a", {150, 125, 100, 50}}}},
        {"flex auto and flex initial",
         R"(<VisualElement style="flex-direction: row; width: 300px; height: 10px"><VisualElement name="a" style="width: 100px; flex: auto"/>
              <VisualElement name="b" style="width: 50px; flex: auto"/></VisualElement>
            <VisualElement style="flex-direction: row; width: 300px; height: 10px"><VisualElement name="c" style="width: 100px; flex: initial"/>
              <VisualElement name="d" style="width: 400px; flex: initial"/></VisualElement>)",
         {{"a", {0, 0, 175, 10}}, {"b", {175, 0, 125, 10}}, {"c", {0, 0, 60, 10}}, {"d", {60, 0, 240, 10}}}},
        {"an absolute child's static position follows wrap-reverse and the reverse directions",
         R"(<VisualElement style="flex-direction: row; flex-wrap: wrap-reverse; width: 100px; height: 100px; flex-shrink: 0">
              <VisualElement name="a" style="position: absolute; width: 10px; height: 10px"/></VisualElement>
            <VisualElement style="flex-direction: column-reverse; width: 100px; height: 100px; align-items: center; flex-shrink: 0">
              <VisualElement name="b" style="position: absolute; width: 10px; height: 10px; margin-bottom: 5px"/></VisualElement>
            <VisualElement style="flex-direction: row-reverse; width: 100px; height: 100px; flex-shrink: 0">
              <VisualElement name="c" style="position: absolute; width: 10px; height: 10px; margin-left: 10px"/></VisualElement>
            <VisualElement style="width: 110px; height: 100px; justify-content: center; flex-shrink: 0">
              <VisualElement name="d" style="position: absolute; width: 60px; height: 40px"/></VisualElement>)",
         {{"a", {0, 90, 10, 10}}, {"b", {45, 85, 10, 10}}, {"c", {90, 0, 10, 10}}, {"d", {0, 30, 60, 40}}}},
        {"a min size clamps the hypothetical main size",
         R"(<VisualElement style="flex-direction: row; width: 100px; height: 10px"><VisualElement name="a" style="flex-grow: 1; min-width: 60px"/>
              <VisualElement name="b" style="flex-grow: 1"/></VisualElement>
            <VisualElement style="flex-direction: row; width: 100px; height: 10px"><VisualElement name="c" style="flex-grow: 1; flex-basis: 50px; min-width: 70px"/>
              <VisualElement name="d" style="flex-grow: 1; flex-basis: 40px"/></VisualElement>)",
         {{"a", {0, 0, 60, 10}}, {"b", {60, 0, 40, 10}}, {"c", {0, 0, 70, 10}}, {"d", {70, 0, 30, 10}}}},
        {"space-around and space-evenly overflowing fall back to the left edge",
         R"(<VisualElement style="flex-direction: row-reverse; width: 102px; height: 10px; justify-content: space-around">
              <VisualElement name="a" style="width: 40px; flex-shrink: 0"/><VisualElement name="b" style="width: 40px; flex-shrink: 0"/>
              <VisualElement name="c" style="width: 40px; flex-shrink: 0"/></VisualElement>
            <VisualElement style="flex-direction: row; width: 102px; height: 10px; justify-content: space-evenly">
              <VisualElement name="d" style="width: 40px; flex-shrink: 0"/><VisualElement name="e" style="width: 40px; flex-shrink: 0"/>
              <VisualElement name="f" style="width: 40px; flex-shrink: 0"/></VisualElement>)",
         {{"a", {80, 0, 40, 10}}, {"b", {40, 0, 40, 10}}, {"c", {0, 0, 40, 10}}, {"d", {0, 0, 40, 10}}, {"f", {80, 0, 40, 10}}}},
        {"a wrapping container with one line packs it like several",
         R"(<VisualElement style="flex-direction: row; flex-wrap: wrap; width: 150px; height: 100px">
              <VisualElement name="a" style="width: 50px"/><VisualElement name="b" style="width: 50px"/></VisualElement>)",
         {{"a", {0, 0, 50, 0}}, {"b", {50, 0, 50, 0}}}},
        {"wrap-reverse aligns items to the line's bottom",
         R"(<VisualElement style="flex-direction: row; flex-wrap: wrap-reverse; height: 100px; align-items: flex-start">
              <VisualElement name="a" style="width: 10px; height: 10px"/><VisualElement name="b" style="width: 10px; height: 50px"/>
              <VisualElement name="c" style="width: 10px; height: 30px; align-self: flex-end"/></VisualElement>)",
         {{"a", {0, 90, 10, 10}}, {"b", {10, 50, 10, 50}}, {"c", {20, 50, 10, 30}}}},
        {"an auto-sized wrapping row fits the space it is given, in a column or placed absolutely",
         R"(<VisualElement style="width: 200px; height: 160px; flex-shrink: 0; align-items: center">
              <VisualElement name="w" style="flex-direction: row; flex-wrap: wrap">
              <VisualElement style="width: 150px; height: 80px"/><VisualElement style="width: 80px; height: 80px"/></VisualElement></VisualElement>
            <VisualElement style="width: 200px; height: 100px">
              <VisualElement name="x" style="position: absolute; left: 20px; flex-direction: row; flex-wrap: wrap">
              <VisualElement style="width: 150px; height: 80px"/><VisualElement style="width: 80px; height: 80px"/></VisualElement></VisualElement>)",
         {{"w", {0, 0, 200, 160}}, {"x", {20, 0, 180, 160}}}},
        {"fitting the available space stops at the widest item",
         R"(<VisualElement style="width: 100px; height: 160px; flex-shrink: 0; align-items: center">
              <VisualElement name="w" style="flex-direction: row; flex-wrap: wrap">
              <VisualElement style="width: 150px; height: 80px"/><VisualElement style="width: 80px; height: 80px"/></VisualElement></VisualElement>
            <VisualElement style="width: 100px; height: 10px">
              <VisualElement name="x" style="position: absolute; flex-direction: row; flex-wrap: wrap">
              <VisualElement style="width: 150px; height: 80px"/><VisualElement style="width: 80px; height: 80px"/></VisualElement></VisualElement>)",
         {{"w", {-25, 0, 150, 160}}, {"x", {0, 0, 150, 160}}}},
    };
}

// GoogleTest finds this function through the namespace of LayoutCase, so it has to stay in the
// same one. Without it, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// "justify space-evenly" -> "justify_space_evenly", so one case can run alone with --gtest_filter.
std::string CaseName(const testing::TestParamInfo<LayoutCase>& info) {
    // GoogleTest accepts only letters, digits and underscores here, and names must be unique
    // within one instantiation. Since every other character becomes an underscore, two cases whose
    // names differ only in punctuation, such as "a-b" and "a b", would collide.
    std::string name;
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

// The shared body of both table suites. It first makes sure that the document was understood and
// only then compares boxes, so a misspelt property in a case shows up as a refused declaration and
// not merely as a puzzling rectangle.
void ExpectLayout(const LayoutCase& c) {
    // The capture has to exist before the fixture, because the document is parsed while the
    // fixture is being built and errors logged then would otherwise be missed.
    engine::Log::Capture log;
    PanelFixture f(c.body);
    // The message is evaluated only when the check fails, that is when errors has an entry, so
    // front() is never called on an empty list.
    EXPECT_TRUE(f.errors.empty()) << f.errors.front();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "a declaration was refused";
    // The element's name goes along as the label, so that a failure tells which box of the case is
    // off.
    for (const auto& [name, rect] : c.expected) uitest::ExpectRect(f.Get(name).Layout(), rect, name);
}

// The class adds nothing of its own; it exists to give the table a suite name and to carry the
// LayoutCase parameter.
class FlexLayoutTable : public testing::TestWithParam<LayoutCase> {};
TEST_P(FlexLayoutTable, LaysOut) { ExpectLayout(GetParam()); }
// ValuesIn copies the rows, so the temporary vector from Cases() need not outlive this line. The
// first case runs as Documents/FlexLayoutTable.LaysOut/column_stacks_and_stretches.
INSTANTIATE_TEST_SUITE_P(Documents, FlexLayoutTable, testing::ValuesIn(Cases()), CaseName);

// A suite of its own keeps these cases selectable apart from the others, and their names need to
// be unique only among CssCases.
class FlexLayoutCss : public testing::TestWithParam<LayoutCase> {};
TEST_P(FlexLayoutCss, LaysOut) { ExpectLayout(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Css, FlexLayoutCss, testing::ValuesIn(CssCases()), CaseName);

// Neither child sets a height: their 100 comes from being stretched across the row. In the same
// way the row gets its width of 400 from the column root. b starts where a's 50 end.
TEST(FlexLayout, RowStretchesAndPlaces) {
    PanelFixture f(R"(<VisualElement name="row" style="flex-direction: row; height: 100px">
        <VisualElement name="a" style="width: 50px"/><VisualElement name="b" style="width: 100px"/></VisualElement>)");
    uitest::ExpectRect(f.Get("row").Layout(), {0, 0, 400, 100}, "row");
    uitest::ExpectRect(f.Get("a").Layout(), {0, 0, 50, 100}, "a");
    uitest::ExpectRect(f.Get("b").Layout(), {50, 0, 100, 100}, "b");
}

TEST(FlexLayout, WorldBoundAddsParentsAndTransforms) {
    PanelFixture f(R"(<VisualElement style="padding: 10px"><VisualElement name="a" style="height: 20px; translate: 5px 7px"/>
        <VisualElement name="b" style="height: 40px; width: 100px; scale: 0.5"/></VisualElement>)");
    // a lies at (10, 10) inside the padding and is shifted by (5, 7); its width is 400 less 10 on
    // either side. The shift does not push b, which still starts at y 10 + 20 = 30.
    uitest::ExpectRect(f.Get("a").WorldBound(), {15, 17, 380, 20}, "translated");
    // Scaled around its centre: 100x40 at (10, 30) becomes 50x20 centred on (60, 50).
    uitest::ExpectRect(f.Get("b").WorldBound(), {35, 40, 50, 20}, "scaled");
}

// Counts calls of the text measurer to see how much of the tree a frame works through. The two
// halves are built alike, each a box of fixed height around one label, so that changing either
// label costs the same number of measurements.
TEST(FlexLayout, OnlyDirtySubtreesAreLaidOutAgain) {
    PanelFixture f(R"(<VisualElement name="left" style="height: 100px"><Label name="t" text="abc"/></VisualElement>
        <VisualElement name="right" style="height: 100px"><Label name="u" text="abc"/></VisualElement>)");
    int measured = 0;
    f.panel.SetTextMeasurer([&](std::string_view text, float size, bool bold) {
        ++measured;
        return engine::ui::EstimateTextSize(text, size, bold);
    });
    // This first pass uses the counting measurer and leaves the tree up to date, so what is
    // counted afterwards comes from the changes made below.
    f.panel.UpdateLayout();
    EXPECT_GT(measured, 0);
    measured = 0;
    EXPECT_FALSE(f.panel.NeedsUpdate());
    f.panel.Update(0.016f);
    EXPECT_EQ(measured, 0) << "an unchanged frame measures nothing";
    f.Get<engine::ui::Label>("t").SetText("abcdef");
    f.panel.Update(0.016f);
    EXPECT_GT(measured, 0);
    // How often one label is measured depends on how many constraints the layout tries, so the
    // cost is recorded instead of being written as a number. If changing t also measured u, forOne
    // would already contain both labels, and the frame that changes both could not cost twice as
    // much.
    const int forOne = measured;
    measured = 0;
    f.Get<engine::ui::Label>("t").SetText("abcdefgh");
    f.Get<engine::ui::Label>("u").SetText("abcdefgh");
    f.panel.Update(0.016f);
    EXPECT_EQ(measured, 2 * forOne) << "the untouched sibling subtree is not measured again";
}

// The sizes a text gave before it changed must not come back once it is laid out again.
TEST(FlexLayout, AChangedTextIsMeasuredAgainUnderEveryConstraint) {
    // The parent centres the label instead of stretching it, so the label's width is that of its
    // text, and a size left over from an earlier text would show in both x and width.
    PanelFixture f(R"(<VisualElement style="width: 300px; padding: 10px; align-items: center"><Label name="t" style="font-size: 20px"/></VisualElement>)");
    auto& label = f.Get<engine::ui::Label>("t");
    // The sequence goes to an empty text and back to one used before, then to a shorter one. A
    // size kept from any earlier step would therefore give a wrong box in the next.
    for (const char* text : {"abcd", "", "abcd", "ab"}) {
        SCOPED_TRACE(text);
        label.SetText(text);
        f.panel.Update(0.016f);
        // The content box is 300 - 2 * 10 = 280 wide. "abcd" is 40 wide and starts at 10 + 240 / 2
        // = 130; "ab" is 20 wide and starts at 140. The empty text has no width and sits at 150,
        // but keeps the height of one line, 20 * 1.2 = 24.
        const float w = 10.0f * static_cast<float>(std::string(text).size());   // 0.5 em per character
        uitest::ExpectRect(label.Layout(), {10 + (280 - w) / 2, 10, w, 24}, "text");
    }
}

// The same for a box sized by its children: children added, restyled and taken away.
TEST(FlexLayout, ABoxIsMeasuredAgainWhenItsChildrenChange) {
    // The box sets no size itself, so its width and height have to follow its only child through
    // all four steps.
    PanelFixture f(R"(<VisualElement style="width: 300px; align-items: center"><VisualElement name="box" style="flex-direction: row"/></VisualElement>)");
    auto& box = f.Get("box");
    auto child = std::make_unique<engine::ui::Element>();
    child->Style().SetWidth(engine::ui::Length::Px(50));
    child->Style().SetHeight(engine::ui::Length::Px(10));
    // Add takes over ownership, which leaves child null. The returned reference is the way to
    // reach the element from here on, and it stays good as long as some owner keeps the element
    // alive.
    engine::ui::Element& added = box.Add(std::move(child));
    const auto expectWidth = [&](float w, const char* what) {
        f.panel.Update(0.016f);
        // The box is centred in 300, so a width of 50 puts it at x 125 and a width of 80 at x 110.
        // Without a child it collapses to 0 x 0 at x 150; the height of 10 comes from the child as
        // well.
        uitest::ExpectRect(box.Layout(), {(300 - w) / 2, 0, w, w > 0 ? 10.0f : 0.0f}, what);
    };
    expectWidth(50, "added");
    added.Style().SetWidth(engine::ui::Length::Px(80));
    expectWidth(80, "restyled");
    // The result has to be kept: it owns the element now, and dropping it would destroy the child
    // that is added again below.
    std::unique_ptr<engine::ui::Element> removed = added.RemoveFromParent();
    expectWidth(0, "removed");
    box.Add(std::move(removed));
    // The width is 80 again and not 50, since the removed element kept the style it was given
    // before.
    expectWidth(80, "added again");
}

TEST(FlexLayout, GeometryChangedFiresAfterARectangleChanged) {
    PanelFixture f(R"(<VisualElement name="a" style="height: 50px"/>)");
    auto& a = f.Get("a");
    std::vector<engine::Rect> seen;
    auto watch = a.RegisterCallback<engine::ui::GeometryChangedEvent>([&](engine::ui::GeometryChangedEvent& e) { seen.push_back(e.newRect); });
    // Registering does not replay the current rectangle: in a frame where the box stays as it was,
    // the handler is not called.
    f.panel.Update(0.016f);
    EXPECT_TRUE(seen.empty());
    a.Style().SetHeight(engine::ui::Length::Px(80));
    f.panel.Update(0.016f);
    // This has to stop the test on failure, because the next line reads seen[0].
    ASSERT_EQ(seen.size(), 1u);
    uitest::ExpectRect(seen[0], {0, 0, 400, 80}, "new rect");
    a.Style().SetOpacity(0.5f);   // not a layout property
    f.panel.Update(0.016f);
    EXPECT_EQ(seen.size(), 1u);
    // The new panel is half as wide, and a is stretched to the panel's width. Its rectangle
    // changes from 400 x 80 to 200 x 80 although its own style was not touched.
    f.panel.SetSize({200, 300});
    f.panel.Update(0.016f);
    EXPECT_EQ(seen.size(), 2u);
}

}  // namespace

// A box as wide as its text keeps the text on one line, whatever fraction of a unit the text
// measures and however the box's padding and place round that width on the way.
TEST(FlexLayout, TextInABoxSizedToItStaysOnOneLine) {
    // Both containers centre their children, so each is as wide as the text plus padding. The text
    // is allowed to wrap and contains one space, so it would break in two as soon as its box came
    // out slightly too narrow. A padding of 13.3 has no exact binary value, which brings rounding
    // into the positions.
    PanelFixture f(R"(<VisualElement style="align-items: center; padding-left: 13.3px"><VisualElement style="align-items: center;
        padding-left: 40px; padding-right: 40px"><Label name="t" text="Minji Seo" style="white-space: normal"/></VisualElement></VisualElement>)");
    auto& label = f.Get<engine::ui::Label>("t");
    int wrapped = 0;
    // The character width runs from 10 to about 12.73 in steps that are not round numbers. The
    // nine characters thus measure between 90 and about 114.5, with many different fractions for
    // the layout to carry through its sums.
    for (int step = 0; step < 200; ++step) {
        const float perChar = 10.0f + step * 0.0137f;
        // perChar is captured by value because the panel keeps the measurer after this turn of the
        // loop has ended, when a reference to the variable would dangle.
        f.panel.SetTextMeasurer([perChar](std::string_view text, float size, bool) {
            return engine::Vec2{perChar * static_cast<float>(text.size()), size * 1.2f};
        });
        f.panel.UpdateLayout();
        // Asks for the line breaks at the width the layout finally gave the label, not at the
        // width it measured. If adding and subtracting padding lost even a tiny fraction, the text
        // would no longer fit and two lines would come back.
        if (label.Lines(label.ContentRect().w).size() != 1) ++wrapped;
    }
    // The count is checked once after the loop, so a failure reports how many widths wrapped
    // instead of printing up to 200 messages.
    EXPECT_EQ(wrapped, 0) << "of 200 text widths";
}

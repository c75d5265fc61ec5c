#include "engine/text/LineBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::text::BreakLines;

namespace {

// A monospaced stand-in for the font: 10 px per narrow character, 20 per wide one (three- or
// four-byte UTF-8), lines 12 px high.
engine::Vec2 Mono(std::string_view s, float, bool) {
    float w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
        w += n >= 3 ? 20 : 10;
        i += n;
    }
    return {w, 12};
}

struct BreakCase {
    const char* name;
    const char* text;
    float width;   // NaN: no limit
    bool wrap;
    std::vector<std::string> lines;
};

TEST(LineBreak, TableOfTexts) {
    const std::vector<BreakCase> cases = {
        {"fits on one line", "ab cd", 100, true, {"ab cd"}},
        {"breaks at the last space that fits", "ab cd ef", 50, true, {"ab cd", "ef"}},
        {"runs of spaces collapse and vanish at line ends", "  ab   cd  ", 100, true, {"ab cd"}},
        {"a break swallows the space", "abc def", 30, true, {"abc", "def"}},
        {"nowrap keeps one line but still collapses spaces", "ab  cd ef", 20, false, {"ab cd ef"}},
        {"no width limit keeps one line", "ab cd ef", NAN, true, {"ab cd ef"}},
        {"a newline always breaks", "ab\ncd", NAN, false, {"ab", "cd"}},
        {"an empty line stays", "ab\n\ncd", 100, true, {"ab", "", "cd"}},
        {"a word wider than the line is cut between characters", "abcdefgh", 30, true, {"abc", "def", "gh"}},
        {"a cut word's rest joins the next words", "abcdefg hi", 50, true, {"abcde", "fg hi"}},
        {"Japanese breaks between characters",
         "\xe3\x81\x82\xe3\x81\x84\xe3\x81\x86\xe3\x81\x88", 40, true,   // あいうえ
         {"\xe3\x81\x82\xe3\x81\x84", "\xe3\x81\x86\xe3\x81\x88"}},
        {"a stop never starts a line",
         "\xe3\x81\x82\xe3\x81\x84\xe3\x80\x82", 40, true,   // あい。
         {"\xe3\x81\x82", "\xe3\x81\x84\xe3\x80\x82"}},
        {"a small kana never starts a line",
         "\xe3\x82\xa2\xe3\x82\xab\xe3\x83\x83\xe3\x83\x97", 50, true,   // アカップ
         {"\xe3\x82\xa2", "\xe3\x82\xab\xe3\x83\x83", "\xe3\x83\x97"}},
        {"an opening bracket never ends a line",
         "\xe3\x81\x82\xe3\x80\x8c\xe3\x81\x84\xe3\x80\x8d", 60, true,   // あ「い」
         {"\xe3\x81\x82", "\xe3\x80\x8c\xe3\x81\x84\xe3\x80\x8d"}},
        {"Latin inside Japanese breaks only around the word",
         "\xe3\x81\x82ID\xe3\x82\x92", 50, true,   // あIDを
         {"\xe3\x81\x82ID", "\xe3\x82\x92"}},
        {"Korean breaks only at spaces",
         "\xea\xb3\x84\xec\xa0\x95 \xeb\xb3\xb5\xec\x82\xac", 50, true,   // 계정 복사
         {"\xea\xb3\x84\xec\xa0\x95", "\xeb\xb3\xb5\xec\x82\xac"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BreakLines(c.text, 12, false, c.width, c.wrap, Mono), c.lines);
    }
}

TEST(LineBreak, EveryWrappedLineFitsItsWidth) {
    // Mixed scripts at many widths: no line is wider than the limit unless it is one character.
    const std::string text = "Touch \xe3\x82\xbf\xe3\x83\x83\xe3\x83\x81\xe3\x81\x97\xe3\x81\xa6 to start the "
                             "\xea\xb2\x8c\xec\x9e\x84 supercalifragilistic \xe3\x80\x82";
    for (float width = 20; width <= 200; width += 7) {
        SCOPED_TRACE(width);
        std::string joined;
        for (const auto& line : BreakLines(text, 12, false, width, true, Mono)) {
            const bool oneCharacter = Mono(line, 12, false).x <= 20;
            EXPECT_TRUE(Mono(line, 12, false).x <= width || oneCharacter) << line;
            joined += line;
        }
        // Nothing is lost but the spaces at the breaks.
        std::string compact;
        for (char ch : text)
            if (ch != ' ') compact += ch;
        std::string joinedCompact;
        for (char ch : joined)
            if (ch != ' ') joinedCompact += ch;
        EXPECT_EQ(joinedCompact, compact);
    }
}

TEST(LineBreak, BlockAndFittingSize) {
    const auto block = engine::text::LayOutBlock("ab cd ef", 12, false, 50, true, Mono);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_EQ(block.size.x, 50);
    EXPECT_EQ(block.size.y, 24);
    EXPECT_EQ(engine::text::MeasureBlock("", 12, false, 50, true, Mono).y, 12);

    // A measure that scales with the size: 1 px per character per size unit.
    auto scaled = [](std::string_view s, float size, bool) { return engine::Vec2{s.size() * size, size}; };
    // 8 characters at 10 wide = 80 > 60: shrinks to 7 (56 px).
    EXPECT_EQ(engine::text::FittingSize("abcdefgh", 10, 4, false, {60, 100}, false, false, scaled), 7);
    // Already fits: keeps its size.
    EXPECT_EQ(engine::text::FittingSize("abc", 10, 4, false, {60, 100}, false, false, scaled), 10);
    // Never below the minimum, even when it still does not fit.
    EXPECT_EQ(engine::text::FittingSize("abcdefgh", 10, 6, false, {20, 100}, false, false, scaled), 6);
    // Ignoring the width, only the height counts.
    EXPECT_EQ(engine::text::FittingSize("abcdefgh", 10, 4, false, {20, 8}, false, true, scaled), 8);
}

}  // namespace

#include "engine/text/LineBreak.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/text/UnicodeBreaks.h"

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

// Break positions as Unicode's line breaking rules (UAX #14) and grapheme clusters (UAX #29)
// place them, with strict Japanese and Korean kept whole between spaces. With Mono, a
// one-byte or two-byte character is 10 px wide and a three- or four-byte one 20 px.
TEST(LineBreak, BreaksWhereUnicodeAllows) {
    const std::vector<BreakCase> cases = {
        // BA: a break comes after an ideographic space, never before it; at a line's end it hangs.
        {"an ideographic space never starts a line", "\u3042\u3000", 20, true, {"\u3042"}},
        {"an ideographic space stays with what it follows", "\u3042\u3000\u3044", 20, true, {"\u3042", "\u3044"}},
        // GL: no break on either side of a no-break space, next to CJK too.
        {"a no-break space glues CJK and Latin", "aa \u3042\u00a0\u3044", 60, true, {"aa", "\u3042\u00a0\u3044"}},
        // HY: no line starts with a hyphen-minus after CJK; Latin words break after their hyphens.
        {"a hyphen stays after CJK", "\u3042-a", 30, true, {"\u3042-", "a"}},
        {"a hyphenated word breaks after its hyphen", "well-known", 60, true, {"well-", "known"}},
        {"a hyphen before a number stays with it", "x -12", 30, true, {"x", "-12"}},
        // BA/SY in Latin: a path or address breaks after its slashes.
        {"a path breaks after a slash", "abcd/efgh", 60, true, {"abcd/", "efgh"}},
        {"an address breaks after its slashes", "http://ab.cd/efgh", 90, true, {"http://", "ab.cd/", "efgh"}},
        // NS: no line starts with the wave dash, small kana or the prolonged sound mark.
        {"the wave dash never starts a line", "\u3042\u3042\u301c", 40, true, {"\u3042", "\u3042\u301c"}},
        {"a small kana never starts a line", "\u3042\u3041\u3044", 40, true, {"\u3042\u3041", "\u3044"}},
        {"the prolonged sound mark never starts a line", "\u30ce\u30fc\u30c8", 40, true, {"\u30ce\u30fc", "\u30c8"}},
        {"an iteration mark never starts a line", "\u4eba\u3005\u3042", 40, true, {"\u4eba\u3005", "\u3042"}},
        // ID: emoji break on both sides, like ideographs.
        {"an emoji breaks from the letters before it", "xx ab\U0001F600", 50, true, {"xx ab", "\U0001F600"}},
        {"an emoji breaks from the digits after it", "\U0001F600123", 30, true, {"\U0001F600", "123"}},
        // Graphemes: a word cut for being too long is never cut inside a cluster.
        {"a skin-tone modifier stays with its emoji", "\U0001F44D\U0001F3FD", 30, true, {"\U0001F44D\U0001F3FD"}},
        {"a joined family stays whole", "\U0001F468\u200d\U0001F469\u200d\U0001F467", 50, true,
         {"\U0001F468\u200d\U0001F469\u200d\U0001F467"}},
        {"a combining accent stays with its letter", "e\u0301e\u0301e\u0301", 30, true, {"e\u0301", "e\u0301", "e\u0301"}},
        // Korean is kept whole between spaces, next to Latin too.
        {"Korean breaks at spaces only", "\uac00 \ub098\ub2e4\ub77c", 50, true, {"\uac00", "\ub098\ub2e4", "\ub77c"}},
        {"Korean and Latin in one word stay together", "\uac00 \ub098ID", 50, true, {"\uac00", "\ub098ID"}},
        // Japanese still breaks between kana, and after a closing bracket.
        {"Japanese breaks after a closing bracket", "\u300c\u3042\u300d\u3044", 60, true, {"\u300c\u3042\u300d", "\u3044"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BreakLines(c.text, 12, false, c.width, c.wrap, Mono), c.lines);
    }
}

TEST(LineBreak, OpportunitiesAndGraphemesComeFromUnicodeRules) {
    using engine::text::GraphemeEnds;
    using engine::text::LineBreakOpportunities;
    EXPECT_EQ(LineBreakOpportunities("ab cd"), (std::vector<std::size_t>{3, 5}));
    EXPECT_EQ(LineBreakOpportunities("well-known"), (std::vector<std::size_t>{5, 10}));
    EXPECT_TRUE(LineBreakOpportunities("").empty());
    // Each kana is its own chance but a small one, which joins what it follows.
    EXPECT_EQ(LineBreakOpportunities("\u30a2\u30ab\u30c3\u30d7"), (std::vector<std::size_t>{3, 9, 12}));
    EXPECT_EQ(GraphemeEnds("e\u0301x"), (std::vector<std::size_t>{3, 4}));
    EXPECT_EQ(GraphemeEnds("\U0001F44D\U0001F3FDa"), (std::vector<std::size_t>{8, 9}));
    // Broken UTF-8 is read without a crash, every byte accounted for.
    const std::string broken = "a\xff\xe3\x81b";
    const auto ends = GraphemeEnds(broken);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back(), broken.size());
    EXPECT_EQ(LineBreakOpportunities(broken).back(), broken.size());
}

// Texts are measured on more than one thread (the widget texts and the toolkit's labels do
// not share one): each thread breaks with iterators of its own.
TEST(LineBreak, ThreadsBreakTextsAtTheSameTime) {
    const std::string text = "Touch \u30bf\u30c3\u30c1\u3057\u3066 to start the \uac8c\uc784 well-known "
                             "http://ab.cd/ef \U0001F44D\U0001F3FD supercalifragilistic\u3002";
    const auto expected = BreakLines(text, 12, false, 70, true, Mono);
    std::vector<std::vector<std::vector<std::string>>> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results)
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) result.push_back(BreakLines(text, 12, false, 70, true, Mono));
        });
    for (auto& t : threads) t.join();
    for (const auto& result : results)
        for (const auto& lines : result) EXPECT_EQ(lines, expected);
}

// What the breaker measures grows with the text, not with its square: a word with no break
// chance is cut line by line without measuring the rest of it again for every line.
TEST(LineBreak, MeasuredTextGrowsWithTheText) {
    struct Input {
        const char* name;
        std::string text;
        float width;
    };
    const Input inputs[] = {
        {"one long word", std::string(64 * 1024, 'a'), 100},
        {"many words", [] {
             std::string s;
             while (s.size() < 64 * 1024) s += "abc de fghij ";
             return s;
         }(), 200},
        {"Japanese", [] {
             std::string s;
             while (s.size() < 64 * 1024) s += "\u3042\u3044\u3046\u3048\u304a\u3002";
             return s;
         }(), 200},
    };
    for (const Input& in : inputs) {
        SCOPED_TRACE(in.name);
        std::size_t measuredBytes = 0, calls = 0;
        auto counting = [&](std::string_view s, float size, bool bold) {
            measuredBytes += s.size();
            ++calls;
            return Mono(s, size, bold);
        };
        const auto block = engine::text::LayOutBlock(in.text, 12, false, in.width, true, counting);
        ASSERT_GT(block.lines.size(), 100u);
        for (const auto& line : block.lines) EXPECT_LE(line.size.x, in.width) << line.text;
        EXPECT_LE(measuredBytes, 12 * in.text.size()) << calls << " calls";
        EXPECT_LE(calls, 10 * block.lines.size());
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

// Colour tags in log lines: terminal colours on a terminal, plain text everywhere else.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/LogMarkup.h"

namespace {

using engine::LogMarkupOutput;
using engine::RenderLogMarkup;

TEST(LogMarkupTest, TagsBecomeTerminalColoursOrAreStripped) {
    struct Case {
        const char* line;
        const char* stripped;
        const char* ansi;
    };
    const Case cases[] = {
        {"plain line", "plain line", "plain line"},
        {"<color=cyan>[DummyAd] ready</color>", "[DummyAd] ready", "\x1b[0;36m[DummyAd] ready\x1b[0m"},
        {"<color=red>## [Singleton] x</color> after", "## [Singleton] x after", "\x1b[0;31m## [Singleton] x\x1b[0m after"},
        {"<COLOR=Yellow>y</color>", "y", "\x1b[0;33my\x1b[0m"},
        {"<color=#ff8800>hex</color>", "hex", "\x1b[0;38;2;255;136;0mhex\x1b[0m"},
        {"<color=#0f0>short</color>", "short", "\x1b[0;38;2;0;255;0mshort\x1b[0m"},
        // Nested colours: the outer one comes back when the inner ends.
        {"<color=red>a<color=blue>b</color>c</color>", "abc", "\x1b[0;31ma\x1b[0;34mb\x1b[0;31mc\x1b[0m"},
        {"<b>bold</b> and <i>it</i>", "bold and it", "\x1b[0;1mbold\x1b[0m and \x1b[0;3mit\x1b[0m"},
        {"<size=20>big</size>", "big", "big"},
        // A colour the terminal does not know is drawn in the default, its tags still go.
        {"<color=chartreuse>odd</color>", "odd", "\x1b[0modd\x1b[0m"},
        // A line that ends with a colour open still leaves the terminal in its default.
        {"<color=green>open", "open", "\x1b[0;32mopen\x1b[0m"},
        // What is not a known tag stays as written.
        {"a < b and c > d", "a < b and c > d", "a < b and c > d"},
        {"<DummyAd> <colour> <color=> </color=x> <b", "<DummyAd> <colour> <color=> </color=x> <b",
         "<DummyAd> <colour> <color=> </color=x> <b"},
        {"stray </color></b> end", "stray  end", "stray  end"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(RenderLogMarkup(c.line, LogMarkupOutput::Strip), c.stripped);
        EXPECT_EQ(RenderLogMarkup(c.line, LogMarkupOutput::Ansi), c.ansi);
    }
}

TEST(LogMarkupTest, CapturedLinesHoldPlainText) {
    engine::Log::Capture capture;
    engine::Log::Info("<color=cyan>[DummyAd] shown</color>");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "[DummyAd] shown");
}

}  // namespace

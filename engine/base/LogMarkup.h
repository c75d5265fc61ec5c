#pragma once
#include <string>
#include <string_view>

namespace engine {

// What the log does with the rich-text tags that callers put in their lines
// (`<color=cyan>`, `<color=#ff8800>`, `</color>`, `<b>`, `<i>`, `<size=N>` and their ends).
enum class LogMarkupOutput {
    Strip,  // tags removed: files, pipes and captured lines hold plain text
    Ansi,   // colours and bold/italic become terminal escape sequences
};

// The line with every recognised tag converted for `output`; anything else that looks like a tag
// ("a <b c", "<DummyAd>") is kept as written. Colours nest; the line ends in the terminal's default.
std::string RenderLogMarkup(std::string_view line, LogMarkupOutput output);

}  // namespace engine

#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

// Where text may break, from ICU's break iterators (UAX #14 line breaking, UAX #29 grapheme
// clusters). Each thread keeps its own iterators, cloned once from a shared prototype, so
// breaking a text costs no iterator creation and texts may be broken on any thread.
namespace engine::text {

// Byte offsets in UTF-8 `text` after which a line may break, ascending, ending with the text's
// size (an empty text has none). Japanese is broken strictly (no line starts with a small kana,
// the prolonged sound mark or an iteration mark) and Korean is kept whole between spaces, as
// CSS's `word-break: keep-all` does for Hangul.
std::vector<std::size_t> LineBreakOpportunities(std::string_view text);

// Byte offsets in UTF-8 `text` where its grapheme clusters (user-perceived characters: a base
// with its marks, an emoji with its modifiers and joined parts) end, ascending, the last being
// the text's size.
std::vector<std::size_t> GraphemeEnds(std::string_view text);

}  // namespace engine::text

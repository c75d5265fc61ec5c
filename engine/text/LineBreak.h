#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// Line breaking shared by the interface toolkit's labels and the widget texts. Text is measured
// only through a callback, so nothing here (or in the layout code) includes the font library.
namespace engine::text {

// Width and line height in pixels of one line of UTF-8 text at a font size.
using MeasureFn = std::function<engine::Vec2(std::string_view text, float size, bool bold)>;

// Breaks `text` into the lines it is drawn as, as CSS does for white-space normal (`wrap`) and
// nowrap: runs of spaces collapse to one and vanish at line ends (other space separators, such
// as the ideographic space, hang there and are dropped too); '\n' always starts a new line.
// With `wrap` and a finite `maxWidth`, lines break where Unicode's line breaking rules allow
// (UAX #14, through ICU): at spaces, after hyphens and slashes, around ideographs, kana and
// emoji, never before closing punctuation or a no-break space, never after an opening bracket.
// Japanese is broken strictly (no line starts with a small kana or the prolonged sound mark)
// and Korean only at spaces (as `word-break: keep-all`). A word wider than the line on its own
// is cut between grapheme clusters. Each line is found with a few measurements of its own
// length, so the cost grows with the text, not with its square.
std::vector<std::string> BreakLines(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                                    const MeasureFn& measure);

// A text laid out in lines: each line with its measured size, and the block's size (widest
// line by the sum of the line heights).
struct TextBlock {
    struct Line {
        std::string text;
        engine::Vec2 size;
    };
    std::vector<Line> lines;
    engine::Vec2 size;
};
TextBlock LayOutBlock(std::string_view text, float size, bool bold, float maxWidth, bool wrap, const MeasureFn& measure);

// Calls `draw(line, topLeft)` for each non-empty line of `block` placed in `box` by `anchor`
// (0 to 8: upper, middle, lower rows of left, centre, right), each line aligned on its own.
template <class DrawLine>
void PlaceLines(const TextBlock& block, engine::Rect box, int anchor, DrawLine&& draw) {
    const int column = anchor % 3, row = anchor / 3;
    const float height = block.size.y;
    float y = box.y + (row == 0 ? 0 : row == 1 ? (box.h - height) / 2 : box.h - height);
    for (const TextBlock::Line& line : block.lines) {
        const float x = box.x + (column == 0 ? 0 : column == 1 ? (box.w - line.size.x) / 2 : box.w - line.size.x);
        if (!line.text.empty()) draw(line.text, engine::Vec2{x, y});
        y += line.size.y;
    }
}

// Size of the block LayOutBlock gives (an empty text is one empty line high).
engine::Vec2 MeasureBlock(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                          const MeasureFn& measure);

// The font size a text needs to fit `box` (pixels): `size` when it fits, else the largest of
// size - 1, size - 2, ... down to `minSize` that fits; `minSize` when none does. A text fits
// when its block is no wider (unless `ignoreWidth`) and no taller than the box.
float FittingSize(std::string_view text, float size, float minSize, bool bold, engine::Vec2 box, bool wrap,
                  bool ignoreWidth, const MeasureFn& measure);

}  // namespace engine::text

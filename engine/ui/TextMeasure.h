#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

// Measures one line of UTF-8 text: width and line height in pixels. The layout code sees text
// only through this, so it never includes the font library.
using TextMeasureFn = std::function<engine::Vec2(std::string_view text, float size, bool bold)>;

// A font-free estimate for panels without a renderer: half the size per Latin character, the
// full size per wide (CJK) character, and 1.2 times the size per line.
engine::Vec2 EstimateTextSize(std::string_view text, float size, bool bold);

// Breaks `text` into lines no wider than `maxWidth` (NaN or `wrap` false: only at '\n').
// Breaks at spaces, or between characters where one word alone is too wide.
std::vector<std::string> BreakLines(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                                    const TextMeasureFn& measure);

// Size of the whole text block laid out by BreakLines.
engine::Vec2 MeasureBlock(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                          const TextMeasureFn& measure);

}  // namespace engine::ui

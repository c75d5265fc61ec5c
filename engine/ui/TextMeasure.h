#pragma once
#include <string_view>

#include "engine/core/Math.h"
#include "engine/text/LineBreak.h"

namespace engine::ui {

// Measures one line of UTF-8 text: width and line height in pixels. The layout code sees text
// only through this, so it never includes the font library.
using TextMeasureFn = engine::text::MeasureFn;

// A font-free estimate for panels without a renderer: half the size per Latin character, the
// full size per wide (CJK) character, and 1.2 times the size per line.
engine::Vec2 EstimateTextSize(std::string_view text, float size, bool bold);

// Line breaking and block sizes (engine/text/LineBreak.h), shared with the widget texts.
using engine::text::BreakLines;
using engine::text::MeasureBlock;

}  // namespace engine::ui

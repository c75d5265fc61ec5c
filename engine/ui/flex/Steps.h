#pragma once
#include <vector>

#include "engine/ui/flex/Item.h"

namespace engine::ui::flex {

// The flex algorithm's steps, in order. Each works on the container's `frame` and the items
// collected by the first; a step that needs a child's size asks `sizer` (see Request for what
// its NaN sizes mean). A NaN in the frame's content box means the container is sized by its
// content on that axis and its lines do not flex; height percentages resolve against the
// frame's baseH, which is NaN also for a height given but not definite (they then count as
// auto). The steps fill vectors their caller passes in (and clears), so a pass can reuse them.

// In-flow children with their flex base size and hypothetical main size (display: none and
// absolute children are left out; the absolute ones go to `absolute`).
void CollectItems(Element& container, const Frame& frame, Sizer& sizer, std::vector<Item>& items, std::vector<Element*>& absolute);

// Flex lines: one, or as many as needed when wrapping into `available` (NaN: one line).
void BreakLines(const std::vector<Item>& items, const Frame& frame, float available, std::vector<Line>& lines);

// Main sizes: each line's free space shared by grow factor, or its overflow by shrink factor x
// content-box basis, freezing items that reach their min/max until none does.
void ResolveFlexibleLengths(std::vector<Item>& items, const std::vector<Line>& lines, const Frame& frame);

// Cross sizes of items and lines, then stretching.
void ResolveCrossSizes(std::vector<Item>& items, std::vector<Line>& lines, const Frame& frame, Sizer& sizer);

// Positions in the content box of `mainSize` x `crossSize`: auto margins, justify-content,
// wrap-reverse line order and align-self.
void PlaceItems(const std::vector<Item>& items, const std::vector<Line>& lines, const Frame& frame, float mainSize, float crossSize,
                std::vector<Placed>& placed);

// An absolute child's border box against the container's `size` and `box`: its offsets, else
// its static position (where it would sit as the container's only item). Between two offsets
// on an axis an auto size fills the space, except that an align-self of flex-start, center or
// flex-end sizes the box to its content and aligns it there on the vertical axis.
struct AbsolutePlace {
    engine::Rect rect;
    Given heightIs = Given::Definite;   // set or filled between the offsets, else the content's
};
AbsolutePlace PlaceAbsolute(Element& child, const Frame& frame, const Box& box, engine::Vec2 size, Sizer& sizer);

// Shared by the steps (flex/MinContent.cpp).

// The min-content width of a container (a request with `minContent`): its set width, else its
// in-flow items' min-content widths with their margins, side by side in a row that does not
// wrap (each no wider than a definite basis it cannot grow from, no narrower than one it
// cannot shrink from) and the widest otherwise, plus its padding and borders, within its
// min/max; never below its padding and borders.
float MinContentWidth(Element& container, const Request& request, Sizer& sizer);

// Fit-content: a width of `natural` (the max-content width) no wider than `available`, but
// never under the min-content width.
float FitContent(Element& e, float natural, float available, const Request& bases, Sizer& sizer);

}  // namespace engine::ui::flex

#pragma once
#include <vector>

#include "engine/ui/flex/Item.h"

namespace engine::ui::flex {

// The flex algorithm's steps, in order. Each works on the container's `frame` and the items
// collected by the first; a step that needs a child's size asks `sizer` (see Request for what
// its NaN sizes mean). A NaN in the frame's content box means the container is sized by its
// content on that axis: percentages of it count as auto and its lines do not flex.

// In-flow children with their flex base size and hypothetical main size (display: none and
// absolute children are left out; the absolute ones are appended to `absolute`).
std::vector<Item> CollectItems(Element& container, const Frame& frame, Sizer& sizer, std::vector<Element*>& absolute);

// Flex lines: one, or as many as needed when wrapping into a definite main size.
std::vector<Line> BreakLines(const std::vector<Item>& items, const Frame& frame);

// Main sizes: each line's free space shared by grow factor, or its overflow by shrink x basis,
// freezing items that reach their min/max until none does.
void ResolveFlexibleLengths(std::vector<Item>& items, const std::vector<Line>& lines, const Frame& frame);

// Cross sizes of items and lines, then stretching.
void ResolveCrossSizes(std::vector<Item>& items, std::vector<Line>& lines, const Frame& frame, Sizer& sizer);

// Positions in the content box of `mainSize` x `crossSize`: auto margins, justify-content,
// wrap-reverse line order and align-self.
std::vector<Placed> PlaceItems(const std::vector<Item>& items, const std::vector<Line>& lines, const Frame& frame,
                               float mainSize, float crossSize);

// An absolute child's border box against the container's `size` and `box`: its offsets, else
// its static position (where it would sit as the container's only item).
engine::Rect PlaceAbsolute(Element& child, const Frame& frame, const Box& box, engine::Vec2 size, Sizer& sizer);

// Shared by the steps (flex/MinContent.cpp).

// The min-content width of a container (a request with `minContent`): its set width, else its
// in-flow items' min-content widths with their margins, side by side in a row that does not
// wrap and the widest otherwise, plus its padding and borders, within its min/max.
float MinContentWidth(Element& container, const Request& request, Sizer& sizer);

// Fit-content: a width of `natural` (the max-content width) no wider than `available`, but
// never under the min-content width.
float FitContent(Element& e, float natural, float available, const Request& bases, Sizer& sizer);

}  // namespace engine::ui::flex

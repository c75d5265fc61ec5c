#pragma once
#include <algorithm>

#include "engine/core/Math.h"

namespace engine::detail {

// A rectangle by its edges, for the render code's area arithmetic (inside engine/render only).
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // True when it holds no point: an edge at or past its opposite.
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    // Its area; 0 when empty.
    float Area() const { return Empty() ? 0 : (x1 - x0) * (y1 - y0); }
    // True when the two share some point inside both (touching edges do not).
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    // True when every edge lies within `o` (an empty box may be inside).
    bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

// The box of a rectangle.
inline Box ToBox(const Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
// The rectangle of a box (negative sizes for an inverted box).
inline Rect ToRect(const Box& b) { return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0}; }
// The smallest box holding both.
inline Box Union(const Box& a, const Box& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
// Their common part; empty (possibly inverted) when they do not overlap.
inline Box Intersect(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

}  // namespace engine::detail

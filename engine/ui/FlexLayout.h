#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ElementRef.h"
#include "engine/ui/flex/Request.h"

namespace engine::ui {

class Element;

struct GeometryChange {
    ElementRef<Element> element;
    engine::Rect oldRect;
    engine::Rect newRect;
};

// The flexbox subset: direction, wrap, grow/shrink/basis, justify-content, align-items/-self,
// margins (auto ones too), padding, borders, min/max sizes, relative offsets and absolute
// children, laid out as current browsers lay out the same boxes (tests/engine/ui/fixtures/flex
// holds trees a browser measured). Sizes are border boxes. Two differences stay: min-width and
// min-height auto count as 0 (no minimum from the content), and wrapped lines always pack at
// the cross start (no align-content). Each element keeps its answers per request (flex/Request.h),
// so a pass asks each element a bounded number of times whatever the depth; clean subtrees laid
// out with the same request are skipped. The steps live in flex/Steps.h.
class FlexLayout {
public:
    // Lays out `root` as a box of exactly `size` at (0, 0); rectangles that changed are
    // appended to `changes`.
    static void LayoutRoot(Element& root, engine::Vec2 size, std::vector<GeometryChange>* changes);

private:
    struct Context;
    static engine::Vec2 Node(Element& e, flex::Request request, Context& ctx);
    static engine::Vec2 Container(Element& e, const flex::Request& request, Context& ctx);
    static void SetRect(Element& e, engine::Rect r, Context& ctx);
};

}  // namespace engine::ui

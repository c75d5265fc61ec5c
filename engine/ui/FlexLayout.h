#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ElementRef.h"

namespace engine::ui {

class Element;

struct GeometryChange {
    ElementRef<Element> element;
    engine::Rect oldRect;
    engine::Rect newRect;
};

// The flexbox subset: direction, wrap, grow/shrink/basis, justify-content, align-items/-self,
// margins, padding, borders, min/max sizes, relative offsets and absolute children. Sizes are
// border boxes. Clean subtrees laid out with the same constraints are skipped.
class FlexLayout {
public:
    // Lays out `root` as a box of exactly `size` at (0, 0); rectangles that changed are
    // appended to `changes`.
    static void LayoutRoot(Element& root, engine::Vec2 size, std::vector<GeometryChange>* changes);

private:
    struct Context;
    static engine::Vec2 Node(Element& e, float width, float height, float cw, float ch, bool perform, Context& ctx);
    static void SetRect(Element& e, engine::Rect r, Context& ctx);
};

}  // namespace engine::ui

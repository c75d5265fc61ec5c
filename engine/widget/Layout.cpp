/*
 * Works out where a widget stands by combining frames from the canvas down. FrameOf climbs to the
 * canvas, then ChildFrame applies each object on the way back. That calls RectTransform::Layout,
 * so asking for a frame also writes local positions.
 */
#include "engine/widget/Layout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/RectTransform.h"

namespace engine::widget {

Rect Frame::World() const {
    const float x0 = origin.x + scale.x * min.x, x1 = origin.x + scale.x * (min.x + size.x);
    const float y0 = origin.y + scale.y * min.y, y1 = origin.y + scale.y * (min.y + size.y);
    // A negative scale swaps the corners, so they are put in order again: origin 100, min -10,
    // size 40 and scale -1 give 110 and 70, hence x = 70 and width 40.
    return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
}

Frame ChildFrame(const Frame& parent, GameObject& child) {
    Frame f;
    Transform& t = child.GetTransform();
    if (auto rt = child.GetComponent<RectTransform>()) {
        f.size = rt->Layout(parent.min, parent.size);
        const Vec2 pivot = rt->Pivot();
        f.min = {-pivot.x * f.size.x, -pivot.y * f.size.y};
    } else {
        // A plain object spans its parent's rectangle, moved by its local position.
        const Vec3 lp = t.LocalPosition();
        f.size = parent.size;
        f.min = {parent.min.x - lp.x, parent.min.y - lp.y};
    }
    // Read after RectTransform::Layout, which has just set it.
    const Vec3 lp = t.LocalPosition();
    const Vec3 ls = t.LocalScale();
    f.origin = {parent.origin.x + parent.scale.x * lp.x, parent.origin.y + parent.scale.y * lp.y};
    f.scale = {parent.scale.x * ls.x, parent.scale.y * ls.y};
    return f;
}

Canvas* CanvasOf(GameObject& object) {
    for (GameObject* o = &object; o;) {
        if (auto c = o->GetComponent<Canvas>()) return c.Get();
        o = o->GetTransform().Parent().Get();
    }
    return nullptr;
}

Frame FrameOf(GameObject& object) {
    // A canvas ends the climb even when it sits below another canvas, and its own transform is not
    // applied.
    if (auto c = object.GetComponent<Canvas>()) {
        Frame root;
        root.size = c->Size();
        return root;
    }
    auto parent = object.GetTransform().Parent();
    if (!parent) {
        // Outside any canvas: lay out against an empty rectangle at the origin.
        return ChildFrame(Frame{}, object);
    }
    return ChildFrame(FrameOf(*parent), object);
}

}  // namespace engine::widget

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::widget {

// Layout of a widget inside its parent's rectangle, in canvas units with y up (origin at the
// canvas's bottom-left). Anchors are fractions of the parent's rectangle; the pivot is a
// fraction of this one; the anchored position is the pivot's offset from the anchor point.
// The object's Transform local position is kept equal to the pivot's place relative to the
// parent's pivot, so moving the transform (or tweening it) moves the widget, and the
// anchored position follows.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 AnchoredPosition();
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Size in canvas units (before scale): the anchors' span of the parent plus the size delta.
    Vec2 Size() const;
    // This rectangle relative to its own pivot (x, y = bottom-left corner; y up).
    Rect LocalRect() const;
    // This rectangle on its canvas (canvas units, y up), local scales of the chain applied.
    Rect WorldRect() const;
    // Sets the size delta so the rectangle has this size with the current anchors.
    void SetSizeWithCurrentAnchors(Vec2 size);

    // Internal (layout): places the transform for a parent rectangle (relative to the parent's
    // pivot, unscaled). Returns this rectangle's size.
    Vec2 Layout(Vec2 parentMin, Vec2 parentSize);

private:
    void Sync();
    void Place();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchored_{};
    Vec2 written_{};  // local position last written to the transform
    bool placed_ = false;
};

}  // namespace engine::widget

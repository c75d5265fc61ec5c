/*
 * Turns anchors, pivot and size delta into a local position and a size, and keeps the transform
 * and the anchored position in step. Each setter calls Sync first, to take in a move made on the
 * transform, then changes its field and calls Place. Place and the size queries go through
 * FrameOf, which comes back to Layout.
 */
#include "engine/widget/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/widget/Layout.h"

namespace engine::widget {

void RectTransform::Sync() {
    // Someone moved the transform itself since we placed it: carry that into the anchored position.
    const Vec3 lp = GetTransform().LocalPosition();
    // Written at 50 and found at 65, an anchored 10 becomes 25. Before the first Layout, written_
    // is no position of ours, so nothing is carried over.
    if (placed_ && (lp.x != written_.x || lp.y != written_.y)) {
        anchored_.x += lp.x - written_.x;
        anchored_.y += lp.y - written_.y;
    }
    written_ = {lp.x, lp.y};
}

Vec2 RectTransform::Layout(Vec2 parentMin, Vec2 parentSize) {
    Sync();
    const Vec2 span{anchorMax_.x - anchorMin_.x, anchorMax_.y - anchorMin_.y};
    const Vec2 anchorPoint{parentMin.x + parentSize.x * (anchorMin_.x + span.x * pivot_.x),
                           parentMin.y + parentSize.y * (anchorMin_.y + span.y * pivot_.y)};
    const Vec2 local = anchorPoint + anchored_;
    Vec3 lp = GetTransform().LocalPosition();
    lp.x = local.x;
    lp.y = local.y;
    GetTransform().SetLocalPosition(lp);
    written_ = local;
    placed_ = true;
    // With anchors 0 to 1, a parent width of 200 and a delta of -20 give 180; with equal anchors
    // the delta alone is the size.
    return {span.x * parentSize.x + sizeDelta_.x, span.y * parentSize.y + sizeDelta_.y};
}

void RectTransform::Place() {
    // Lays out the chain above us too, so the transform is right at once.
    FrameOf(GetGameObject());
}

Vec2 RectTransform::AnchoredPosition() {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    Sync();
    // Without the Sync above, the one in Layout would add a pending move to v.
    anchored_ = v;
    Place();
}
void RectTransform::SetAnchorMin(Vec2 v) {
    Sync();
    anchorMin_ = v;
    Place();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    Sync();
    anchorMax_ = v;
    Place();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Place();
}
void RectTransform::SetPivot(Vec2 v) {
    Sync();
    pivot_ = v;
    Place();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    Sync();
    sizeDelta_ = v;
    Place();
}

Vec2 RectTransform::Size() const { return FrameOf(GetGameObject()).size; }

Rect RectTransform::LocalRect() const {
    const Vec2 s = Size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Rect RectTransform::WorldRect() const { return FrameOf(GetGameObject()).World(); }

void RectTransform::SetSizeWithCurrentAnchors(Vec2 size) {
    const Vec2 now = Size();
    SetSizeDelta({sizeDelta_.x + size.x - now.x, sizeDelta_.y + size.y - now.y});
}

}  // namespace engine::widget

/*
 * Builds tweens for widget properties by pairing a getter and a setter with an end value and a
 * duration. Each public function supplies that pair as two small lambdas, and one shared template
 * wraps them so that they reach the component through a handle looked up on each call.
 */
#include "engine/widget/WidgetTweens.h"

#include "engine/core/GameObject.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"

namespace engine::widget {
namespace {

// Through a weak handle to the component; the tween targets its game object.
template <class C, class T, class Get, class Set>
tween::Tween Through(C& component, Get get, Set set, T end, float duration) {
    Ref<C> ref = component.template Self<C>();
    Ref<GameObject> obj = component.GetGameObject().Self();
    return tween::To(std::function<T()>([ref, get]() -> T {
                         if (auto* c = ref.Get()) return get(*c);
                         // With the component gone there is nothing to read, so the tween gets a
                         // value-initialized T, such as 0 for a float.
                         return T{};
                     }),
                     std::function<void(T)>([ref, set](T v) {
                         // A write after the component is gone is dropped.
                         if (auto* c = ref.Get()) set(*c, v);
                     }),
                     end, duration)
        .SetTarget(obj);
}

}  // namespace

tween::Tween AnchorPos(RectTransform& r, Vec2 end, float d) {
    return Through(r, [](RectTransform& x) { return x.AnchoredPosition(); },
                   [](RectTransform& x, Vec2 v) { x.SetAnchoredPosition(v); }, end, d);
}
// The setter rereads the position and replaces x alone, so a y changed meanwhile survives: (10,
// 50) with v = 30 becomes (30, 50).
tween::Tween AnchorPosX(RectTransform& r, float end, float d) {
    return Through(r, [](RectTransform& x) { return x.AnchoredPosition().x; },
                   [](RectTransform& x, float v) { auto p = x.AnchoredPosition(); p.x = v; x.SetAnchoredPosition(p); }, end, d);
}
tween::Tween AnchorPosY(RectTransform& r, float end, float d) {
    return Through(r, [](RectTransform& x) { return x.AnchoredPosition().y; },
                   [](RectTransform& x, float v) { auto p = x.AnchoredPosition(); p.y = v; x.SetAnchoredPosition(p); }, end, d);
}
tween::Tween Fade(Graphic& g, float alpha, float d) {
    return Through(g, [](Graphic& x) { return x.Alpha(); }, [](Graphic& x, float v) { x.SetAlpha(v); }, alpha, d);
}
tween::Tween ColorTo(Graphic& g, Color end, float d) {
    return Through(g, [](Graphic& x) { return x.GetColor(); }, [](Graphic& x, Color v) { x.SetColor(v); }, end, d);
}
tween::Tween FillAmount(Image& i, float end, float d) {
    return Through(i, [](Image& x) { return x.FillAmount(); }, [](Image& x, float v) { x.SetFillAmount(v); }, end, d);
}

}  // namespace engine::widget

/*
 * Builds tweens that read and write one property of a transform by way of its game object. Each
 * property wrapper hands a getter and a setter to Through, which binds them to the object and
 * calls To; ShakePosition does the same binding for Shake. The object is also set as the tween's
 * target, which is how KillTweens finds it.
 */
#include "engine/tween/TransformTweens.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::tween {
namespace {

// Getter and setter through a weak handle: a dead object reads as zero and ignores writes
// (the manager stops such tweens before they run; this is a second guard).
template <class Get, class Set, class T>
Tween Through(Transform& transform, Get get, Set set, T end, float duration) {
    // The callbacks capture this handle, not the Transform reference, which could dangle by the
    // time a later frame runs them. T is deduced from `end`, and the spelled-out std::function
    // types select the matching To overload.
    Ref<GameObject> obj = transform.GetGameObject().Self();
    return To(std::function<T()>([obj, get]() -> T {
                  if (auto* o = obj.Get()) return get(o->GetTransform());
                  return T{};
              }),
              std::function<void(T)>([obj, set](T v) {
                  if (auto* o = obj.Get()) set(o->GetTransform(), v);
              }),
              end, duration)
        .SetTarget(obj);
}

}  // namespace

Tween Move(Transform& t, Vec3 end, float d) {
    return Through(t, [](Transform& x) { return x.Position(); }, [](Transform& x, Vec3 v) { x.SetPosition(v); }, end, d);
}
// Each write reads the position afresh and changes only x, so MoveX and MoveY can run together and
// y or z set by other code survives. Move writes all three axes and would overwrite them.
Tween MoveX(Transform& t, float end, float d) {
    return Through(t, [](Transform& x) { return x.Position().x; },
                   [](Transform& x, float v) { auto p = x.Position(); p.x = v; x.SetPosition(p); }, end, d);
}
Tween MoveY(Transform& t, float end, float d) {
    return Through(t, [](Transform& x) { return x.Position().y; },
                   [](Transform& x, float v) { auto p = x.Position(); p.y = v; x.SetPosition(p); }, end, d);
}
Tween LocalMove(Transform& t, Vec3 end, float d) {
    return Through(t, [](Transform& x) { return x.LocalPosition(); },
                   [](Transform& x, Vec3 v) { x.SetLocalPosition(v); }, end, d);
}
Tween LocalMoveX(Transform& t, float end, float d) {
    return Through(t, [](Transform& x) { return x.LocalPosition().x; },
                   [](Transform& x, float v) { auto p = x.LocalPosition(); p.x = v; x.SetLocalPosition(p); }, end, d);
}
Tween LocalMoveY(Transform& t, float end, float d) {
    return Through(t, [](Transform& x) { return x.LocalPosition().y; },
                   [](Transform& x, float v) { auto p = x.LocalPosition(); p.y = v; x.SetLocalPosition(p); }, end, d);
}
// Each axis runs from its own start: from (1, 2, 1) to 3, eased progress 0.5 gives (2, 2.5, 2).
Tween Scale(Transform& t, float end, float d) { return Scale(t, Vec3{end, end, end}, d); }
Tween Scale(Transform& t, Vec3 end, float d) {
    return Through(t, [](Transform& x) { return x.LocalScale(); },
                   [](Transform& x, Vec3 v) { x.SetLocalScale(v); }, end, d);
}
Tween ScaleX(Transform& t, float end, float d) {
    return Through(t, [](Transform& x) { return x.LocalScale().x; },
                   [](Transform& x, float v) { auto s = x.LocalScale(); s.x = v; x.SetLocalScale(s); }, end, d);
}
Tween ScaleY(Transform& t, float end, float d) {
    return Through(t, [](Transform& x) { return x.LocalScale().y; },
                   [](Transform& x, float v) { auto s = x.LocalScale(); s.y = v; x.SetLocalScale(s); }, end, d);
}

// Writes the whole local position, origin plus offset, on each frame, so another tween of the same
// local position would be overwritten or overwrite it. The origin is read when the shake starts,
// not when this is called.
Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                    bool fadeOut) {
    Ref<GameObject> obj = t.GetGameObject().Self();
    return Shake([obj]() -> Vec3 {
                     if (auto* o = obj.Get()) return o->GetTransform().LocalPosition();
                     return {};
                 },
                 [obj](Vec3 v) {
                     if (auto* o = obj.Get()) o->GetTransform().SetLocalPosition(v);
                 },
                 duration, ShakeSettings{strength, vibrato, randomness, snapping, fadeOut})
        .SetTarget(obj);
}

// Matches on the game object, so tweens made elsewhere with the same target are killed too.
int KillTweens(Transform& t, bool complete) { return KillTarget(&t.GetGameObject(), complete); }

}  // namespace engine::tween

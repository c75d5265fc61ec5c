#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

// Ready-made tweens of a transform. Each targets the transform's game object, so
// KillTarget(object) stops them and the object's destruction ends them quietly.
namespace engine::tween {

// World position.
Tween Move(Transform& transform, Vec3 end, float duration);
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
// Local position.
Tween LocalMove(Transform& transform, Vec3 end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
// Local scale, uniform or per axis.
Tween Scale(Transform& transform, float end, float duration);
Tween Scale(Transform& transform, Vec3 end, float duration);
Tween ScaleX(Transform& transform, float end, float duration);
Tween ScaleY(Transform& transform, float end, float duration);
// Shakes the local position around where it stands when the shake starts (linear ease).
Tween ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);

// Kills every tween of the transform's object.
int KillTweens(Transform& transform, bool complete = false);

}  // namespace engine::tween

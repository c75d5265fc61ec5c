/*
 * Rescales an object in proportion to the main camera's orthographic size, and lets a second
 * component keep a copy of a camera's sizes.
 */
#include "framework/helper/CameraScaler2D.h"

#include "engine/core/Transform.h"
#include "framework/helper/Camera.h"

namespace Parvell::Util {

void CameraScaler2D::Init(float size) {
    originScale = GetTransform().LocalScale();
    cameraSize = size;
}

void CameraScaler2D::Update() {
    if (cameraSize == 0) return;
    const auto camera = Camera::Main();
    if (!camera || camera->OrthographicSize == cameraSize) return;  // an equal size keeps whatever scale is set
    // Multiplying the recorded scale, not the current one, keeps frames from compounding: recorded
    // size 5 and camera size 10 give twice originScale.
    GetTransform().SetLocalScale(originScale * (camera->OrthographicSize / cameraSize));
}

void CameraSize::Set(engine::Ref<Camera> camera) {
    _camera = camera;
    // The sizes copied earlier stay in place when the camera is empty.
    if (!camera) return;
    _orthographicSize = camera->OrthographicSize;
    _fieldOfView = camera->FieldOfView;
}

void CameraSize::OnValidate(bool applicationIsPlaying) {
    if (applicationIsPlaying) return;
    Set(_camera ? _camera : Camera::Main());
}

}  // namespace Parvell::Util

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Parvell::Util {

// Scales its object with the main camera's orthographic size, relative to the size recorded
// by Init. A size of 0 switches the scaling off.
class CameraScaler2D : public engine::Component {
public:
    engine::Vec3 originScale{1, 1, 1};  // [ReadOnly]
    float cameraSize = 0;               // [ReadOnly]

    // Records the object's current local scale for this camera size.
    void Init(float size);

protected:
    void Update() override;
};

// Records a camera's orthographic size and field of view.
class CameraSize : public engine::Component {
public:
    float OrthographicSize() const { return _orthographicSize; }
    float FieldOfView() const { return _fieldOfView; }
    // Makes `camera` the recorded camera and copies its sizes.
    void Set(engine::Ref<class Camera> camera);
    // Editor-side validation: outside play, record the set camera or else the main one.
    void OnValidate(bool applicationIsPlaying);

private:
    engine::Ref<class Camera> _camera;
    float _orthographicSize = 0;
    float _fieldOfView = 0;
};

}  // namespace Parvell::Util

#pragma once
#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace Parvell::Util {

// The scene camera's sizes as the camera helpers read them: the engine draws in screen space
// and has no camera of its own, so a scene that scales by camera size carries one of these.
class Camera : public engine::Component {
public:
    float OrthographicSize = 5.0f;
    float FieldOfView = 60.0f;
    // The main camera is the first active one marked main.
    bool IsMain = true;

    static engine::Ref<Camera> Main();
};

}  // namespace Parvell::Util

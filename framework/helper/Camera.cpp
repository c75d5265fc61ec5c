/*
 * Looks the main camera up afresh on each call and returns an empty reference when none qualifies.
 */
#include "framework/helper/Camera.h"

#include "engine/core/SceneManager.h"

namespace Parvell::Util {

engine::Ref<Camera> Camera::Main() {
    for (auto& camera : engine::SceneManager::FindObjectsOfType<Camera>())
        if (camera->IsMain && camera->IsActiveAndEnabled()) return camera;
    return {};
}

}  // namespace Parvell::Util

#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"

namespace Parvell::Scenes {

void RegisterGameScenes() {
    engine::SceneManager::Register("Boot", [] {});
}

}  // namespace Parvell::Scenes

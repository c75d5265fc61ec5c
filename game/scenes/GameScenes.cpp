#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/scenes/StartupScenes.h"

namespace Parvell::Scenes {

void RegisterGameScenes() {
    // The first registered scene is where the game starts.
    engine::SceneManager::Register(AGE_SCENE, BuildAgeVerificationScene);
    engine::SceneManager::Register(TITLE_SCENE, BuildTitleScene);
    engine::SceneManager::Register(LOADING_SCENE, BuildLoadingScene);
    engine::SceneManager::Register(MAIN_SCENE, BuildMainScene);
}

}  // namespace Parvell::Scenes

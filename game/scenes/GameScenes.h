#pragma once

namespace Parvell::Scenes {

// Registers every scene of the game with the engine; the first registered is the start scene.
void RegisterGameScenes();

}  // namespace Parvell::Scenes

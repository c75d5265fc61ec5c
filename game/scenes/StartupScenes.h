#pragma once

// Builders of the three scenes before the main scene (what the engine's scene files hold).
namespace Parvell::Scenes {

inline constexpr const char* AGE_SCENE = "AgeVerificationScene";
inline constexpr const char* TITLE_SCENE = "TitleScene";
inline constexpr const char* LOADING_SCENE = "LoadingScene";
inline constexpr const char* MAIN_SCENE = "MainScene";

void BuildAgeVerificationScene();
void BuildTitleScene();
void BuildLoadingScene();
// The main scene: its managers, the six interface documents and their controller.
void BuildMainScene();

}  // namespace Parvell::Scenes

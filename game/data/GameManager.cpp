/*
 * Brings the manager up at scene start and builds the texture the interface is drawn into. Start
 * runs the setup steps of the other areas in a fixed order: albums come before the mini-game data,
 * which may fall back to the album list. The offscreen texture is rebuilt before the image
 * receives it, and the manager reports itself initialised last.
 */
#include "game/data/GameManager.h"

#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/ui/PanelSettings.h"
#include "engine/widget/CanvasScaler.h"
#include "engine/widget/Image.h"
#include "game/core/KeyDownController.h"
#include "game/data/sound/SoundManager.h"

namespace Parvell::Manager {

// Each id here has an entry in the Products table, where GrantProduct looks it up; an id without
// one is logged as unknown and credits nothing.
GameManager::GameManager()
    : InAppProducts{"coin_8000", "coin_30000", "coin_100000", "ruby_2500", "ruby_13000",
                    "ruby_40000", "package_a", "package_b", "package_c"} {}

GameManager::~GameManager() = default;

void GameManager::Start() {
    // The loading scene opens the main scene only once the data records are in.
    Singleton<GameManager>::Start();
    SetApplicationOption();
    StartMain();
    StartAlbum();
    StartGacha();
    StartTutorial();
    LoadMinigameData();
    // Rebuilding replaces the handle, so this must precede SetTexture. A handle of 0 skips the
    // rebuild.
    if (_offscreenTexture != 0) SetUpOffscreenTexture();
    if (_textureImage) {
        _textureImage->SetTexture(_offscreenTexture);
    } else {
        engine::Log::Error("[GameManager] no texture image is assigned; the interface is not shown");
    }
    IsInitialized = true;
}

void GameManager::SetApplicationOption() { engine::Application::SetTargetFrameRate(60); }

void GameManager::StartMain() {
    auto input = engine::GameObject::Create("InputController", GetGameObject().Self());
    _keyDownController = input->AddComponent<Controller::KeyDownController>();
    SoundManager::Instance().PlayBGM(Sound::BGMType::Lobby);
}

void GameManager::SetUpOffscreenTexture() {
    auto& renderer = engine::Engine::Current().GetRenderer();
    renderer.DestroyTexture(_offscreenTexture);
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    _offscreenTexture = renderer.CreateRenderTarget(width, height);
    // The old target was destroyed above, so the panel must be pointed at the new one.
    if (_panelSettings) _panelSettings->SetTargetTexture(_offscreenTexture);
    if (_canvasScaler) {
        _canvasScaler->SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});
    } else {
        engine::Log::Error("[GameManager] no canvas scaler is assigned; the interface keeps its reference size");
    }
}

}  // namespace Parvell::Manager

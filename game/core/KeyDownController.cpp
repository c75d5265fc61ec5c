#include "game/core/KeyDownController.h"

#include "engine/core/Input.h"
#include "engine/settings/SettingsStore.h"
#include "game/core/UIEvents.h"
#include "game/online/AuthManager.h"

namespace Parvell::Controller {

using UI::Event::UIEvents;

void KeyDownController::KeyInputHandler() {
    if (engine::Input::AnyKeyDown() && engine::Input::GetKeyDown(engine::KeyCode::Escape)) EscapeKey();
}

void KeyDownController::EscapeKey() {
    if (UIEvents::IsOpenModal) {
        UIEvents::OnCloseAllModals();
    } else if (!UIEvents::IsMainView) {
        UIEvents::OnSwitchMainView();
    }
    // On the main view with no modal the back key does not leave the game.
}

void KeyDownController::HomeKeyDown() {
    engine::Settings::DeleteAll();
    engine::Settings::Save();
}

void KeyDownController::InsertKeyDown() {
    engine::Settings::DeleteAll();
    engine::Settings::Save();
    AuthManager::Instance().SignOut();
}

}  // namespace Parvell::Controller

/*
 * Start-up routine that raises the ready flag at once and ends one frame later.
 */
#include "framework/manager/ObserverManager.h"

namespace Parvell::Manager {

engine::Routine ObserverManager::Init() {
    IsInitialized = true;
    co_yield engine::NextFrame{};
}

}  // namespace Parvell::Manager

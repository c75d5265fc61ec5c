#pragma once
#include "engine/routine/Routine.h"
#include "framework/manager/EventBus.h"
#include "framework/patterns/Singleton.h"

namespace Parvell::Manager {

// The process-wide event bus: a Singleton component that lives for the whole run, across
// scene loads. All bus logic is in EventBus.
class ObserverManager : public Core::Singleton<ObserverManager>, public EventBus {
public:
    // Sets IsInitialized, waits one frame, ends. The bus works without it.
    engine::Routine Init();
};

}  // namespace Parvell::Manager

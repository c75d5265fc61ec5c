#pragma once
#include "framework/manager/EventBus.h"

namespace Parvell::Manager {

// The process-wide event bus.
class ObserverManager : public EventBus {
public:
    static ObserverManager& Instance();
};

}  // namespace Parvell::Manager

#include "framework/manager/ObserverManager.h"

namespace Parvell::Manager {

ObserverManager& ObserverManager::Instance() {
    static ObserverManager bus;
    return bus;
}

}  // namespace Parvell::Manager

#include "game/data/TuningValue.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/data/DataManager.h"

namespace Parvell::Manager {

std::int32_t ReadTuningInt(const std::string& key) {
    try {
        return DataManager::Instance().GlobalValue<std::int32_t>(key);
    } catch (const std::exception& e) {
        engine::Log::Error("[DataManager] tuning value " + key + " is not an integer (" + e.what() + "); it reads as 0");
        return 0;
    }
}

}  // namespace Parvell::Manager

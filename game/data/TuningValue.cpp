/*
 * Turns a failed read and a negative number alike into an empty result with an error line, so
 * callers handle one failure case.
 */
#include "game/data/TuningValue.h"

#include <exception>

#include "engine/base/Log.h"
#include "game/data/DataManager.h"

namespace Parvell::Manager {

std::optional<std::int32_t> ReadTuningAmount(const std::string& key) {
    std::int32_t value = 0;
    try {
        value = DataManager::Instance().GlobalValue<std::int32_t>(key);
    } catch (const std::exception& e) {
        engine::Log::Error("[DataManager] tuning value " + key + " is not an integer (" + e.what() +
                           "); what depends on it is unavailable");
        return std::nullopt;
    }
    // Zero passes as a valid amount, so callers must test whether a result is present, not whether
    // it is non-zero.
    if (value < 0) {
        engine::Log::Error("[DataManager] tuning value " + key + " is " + std::to_string(value) +
                           ", below zero; what depends on it is unavailable");
        return std::nullopt;
    }
    return value;
}

}  // namespace Parvell::Manager

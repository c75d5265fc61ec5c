/*
 * Gives each dependency status a fixed name; the returned views point at string literals and stay
 * valid for the whole run.
 */
#include "engine/backend/BackendSdk.h"

namespace engine::backend {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableNoService: return "UnavailableNoService";
        case DependencyStatus::UnavailableStorage: return "UnavailableStorage";
    }
    return "Unknown";
}

}  // namespace engine::backend

#pragma once
#include <memory>
#include <vector>

#include "engine/assets/AssetLoader.h"

namespace Parvell::Manager {

// The record of one label's load: one load handle per location, in location order.
template <class T>
struct LoadAssetsResult {
    std::vector<std::shared_ptr<engine::LoadOperation>> Operations;
    bool IsComplete = false;
};

}  // namespace Parvell::Manager

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Trackable.h"
#include "engine/routine/Routine.h"

namespace engine::detail {

// One run of a routine on the scheduler.
struct Drive {
    Routine routine;
    Ref<Trackable> owner;  // a component: its runs end with its activity
    bool hasOwner = false;
    // The run also ends once its guard is destroyed (the object whose members it uses).
    Ref<Trackable> guard;
    bool hasGuard = false;
    bool ended = false;
    // Bumped whenever the run starts a new wait, so stale queue entries are skipped.
    std::uint64_t waitSeq = 0;
    Yieldable pending{NextFrame{}};
    std::vector<std::shared_ptr<Drive>> waiters;
    std::shared_ptr<Drive> nested;
};

}  // namespace engine::detail

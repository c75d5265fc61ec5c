#pragma once
#include "engine/core/Component.h"

namespace Parvell::Core {

// Gives the registry's routines a component to run on; it has nothing of its own.
class CoroutineRunner : public engine::Component {};

}  // namespace Parvell::Core

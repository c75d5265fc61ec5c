// Routines reaching into the scene model: one breach.
#include "engine/base/Log.h"
#include "engine/core/Object.h"

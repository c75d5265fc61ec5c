// The platform room reaching a subsystem that uses it.
#include "engine/core/InputState.h"
#include "engine/async/MainThread.h"
#include "engine/assets/Resources.h"

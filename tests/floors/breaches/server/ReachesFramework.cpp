// The server reaching the framework: one breach.
#include "engine/base/Log.h"
#include "framework/log/Logger.h"

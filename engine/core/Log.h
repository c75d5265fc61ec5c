#pragma once
// Forwards to the header's home in the bottom floor, for files not yet moved over to it.
#include "engine/base/Log.h"

// A pending floor: listed, not counted.
#include "engine/loop/Engine.h"

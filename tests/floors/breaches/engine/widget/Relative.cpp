// A relative include hides where it goes: one breach.
#include "../core/World.h"

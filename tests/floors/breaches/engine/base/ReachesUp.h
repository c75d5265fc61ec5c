// The bottom floor reaching up and into SDL: two breaches.
#include <vector>
#include <SDL.h>
#include "engine/base/Ref.h"
#include "engine/core/World.h"

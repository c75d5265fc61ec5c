// The scene model reaching the loop and SDL: two breaches.
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/loop/Engine.h"
  #  include <SDL_image.h>

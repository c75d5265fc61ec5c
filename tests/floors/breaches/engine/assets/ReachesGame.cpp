// The engine reaching the game: one breach.
#include "engine/core/World.h"
#include "game/core/Local.h"

// The loop naming the SDL backend instead of asking the renderer choice for a renderer.
#include "engine/render/sdl/SdlRenderer.h"

#include "engine/render/RendererChoice.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine {
namespace {

// Starts SDL's video. SDL reads its drivers from the environment when video starts, so a
// headless run names them here, first: the off-screen driver (no window system needed), the
// software rasteriser, and no wait for the display at each present. A value the user set wins.
bool StartVideo(RenderMode mode) {
    if (mode == RenderMode::Offscreen) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start video: ") + SDL_GetError() + "; drawing nothing");
        return false;
    }
    return true;
}

}  // namespace

RendererChoice::RendererChoice(const RendererRequest& request) {
    if (request.mode != RenderMode::Null && (video_ = StartVideo(request.mode))) {
        auto sdl = std::make_unique<SdlRenderer>(request);
        if (sdl->Ok())
            renderer_ = std::move(sdl);
        else
            Log::Error("cannot create a renderer; drawing nothing");
    }
    if (!renderer_) {
        renderer_ = std::make_unique<NullRenderer>(request.width, request.height);
        drawsNothing_ = true;
    }
}

RendererChoice::~RendererChoice() {
    renderer_.reset();
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace engine

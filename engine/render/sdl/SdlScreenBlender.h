#pragma once
#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/render/sdl/PixelBlend.h"

namespace engine {

// Draws see-through pictures onto the software renderer's screen itself: straight into the
// window's surface the renderer draws on, with SDL's own arithmetic (PixelBlend) and SDL's own
// linear scaler, so every pixel is the one SDL would draw, in a fraction of its time (SDL's
// blitters have no fast path for a picture of its own alpha faded as drawn, and scale a
// see-through picture through a new surface at every draw). Main thread only.
class SdlScreenBlender {
public:
    // A blender for the renderer, or null when it does not draw as this needs: the software
    // renderer drawing into the window's own RGB888 surface, with streaming textures whose
    // pixels can be read in place (checked by drawing and reading a pixel of each).
    static std::unique_ptr<SdlScreenBlender> For(SDL_Window* window, SDL_Renderer* renderer);
    SdlScreenBlender(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    ~SdlScreenBlender();
    SdlScreenBlender(const SdlScreenBlender&) = delete;
    SdlScreenBlender& operator=(const SdlScreenBlender&) = delete;

    // Draws the `from` part of `texture` (a streaming ARGB8888 texture, SdlTexturePixels) into
    // `to` on the screen target, tinted, within `clip` (the renderer's clip, in its units; none:
    // the whole screen): pixel for pixel when the sizes agree, else scaled by the linear filter
    // as SDL scales a picture drawn whole (under a clip too, where SDL would scale the cut part on
    // its own, a hair otherwise). False, with nothing drawn, when it cannot (another
    // texture, a scale or nearest filtering): the caller then draws through SDL.
    bool Draw(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, PixelTint tint, const std::optional<SDL_Rect>& clip);
    // The frame was shown: the scaling surface goes after a second of frames that did not use it.
    void NextFrame();

private:
    SDL_Surface* Scratch(int w, int h);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    static constexpr int kKeepScratchFrames = 60;
    SDL_Surface* scratch_ = nullptr;   // a scaled picture before it is blended
    int framesUnused_ = 0;
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/render/sdl/SdlShownSizes.h"
#include "engine/render/sdl/SdlTextureStore.h"

namespace engine {

// Pictures at the sizes they are shown at, for the software renderer: scaling a picture
// smoothly on every frame costs more than the rest of the frame, so a picture shown at a size
// that holds still is scaled once into a smooth copy and then copied pixel for pixel. While a
// shown size changes from frame to frame (a size tween), no copy is made: the picture is drawn
// from the smallest of its levels (the picture and a few halvings of it, made once) at least as
// large as the size, scaled by the renderer's linear filter. A see-through picture whose size and
// opacity both held still gets a faded copy, its opacity taken into its own alpha: the software
// renderer blends that several times faster than it fades a picture as it draws it. The least
// recently used copies and levels go once they take more than a memory budget.
class SdlScaledCache {
public:
    // What to draw from: a smooth copy (one texel per pixel) or a level whose `part` the
    // renderer scales to the size.
    struct Source {
        SDL_Texture* texture = nullptr;
        SDL_Rect part{0, 0, 0, 0};
        bool copy = false;
        bool faded = false;   // the copy holds the opacity asked for: drawn at full opacity
    };

    explicit SdlScaledCache(SDL_Renderer* renderer, std::size_t budgetBytes = 32u << 20)
        : renderer_(renderer), store_(budgetBytes, nullptr) {}

    // The `src` part of picture `id` (its texture `picture`) at w x h, to be drawn at opacity
    // `alpha`. A size the last frame showed too, or a picture the last frame did not show, gets
    // its smooth copy (the part itself when w x h is its size), made now when missing, and when
    // the last frame showed it at that opacity too, a faded copy; any other size (the picture is
    // moving) gets a level. Making a texture sets `made` and leaves the renderer on its screen
    // target without a clip (the caller restores its own). No texture when nothing can be made.
    Source Get(std::uint32_t id, SDL_Texture* picture, const SDL_Rect& src, int w, int h, Uint8 alpha, bool& made);
    // True when Get would give a texture to copy one texel per pixel (a copy or a faded copy).
    bool Copies(std::uint32_t id, const SDL_Rect& src, int w, int h) const;
    // Drops the copies and levels of a picture that goes.
    void Forget(std::uint32_t id) { store_.Forget(id); }
    // The frame was shown: its sizes become the last frame's.
    void NextFrame();
    std::size_t Bytes() const { return store_.Bytes(); }
    // Smooth copies made so far (levels not counted).
    std::uint64_t CopiesMade() const { return copiesMade_; }

private:
    // The picture scaled smoothly to w x h (its `from` part), at opacity `alpha` taken into its
    // alpha; null when it cannot be made.
    SDL_Texture* Scale(SDL_Texture* picture, const SDL_Rect* from, int w, int h, Uint8 alpha = 255);
    // The same for a picture whose pixels can be read (SdlTexturePixels), by SDL's own linear
    // scaler into a texture whose pixels can be read too; null for any other picture.
    SDL_Texture* ScaleInPlace(SDL_Texture* picture, const SDL_Rect* from, int w, int h);
    // Level `level` (1 = half size) of a picture w x h, made from the level above when missing.
    SDL_Texture* Level(std::uint32_t id, SDL_Texture* picture, int w, int h, int level, bool& made);

    SDL_Renderer* renderer_;
    SdlTextureStore store_;
    std::uint64_t frame_ = 0;
    std::uint64_t copiesMade_ = 0;
    SdlShownSizes shown_;   // sizes shown
    SdlShownSizes fades_;   // sizes shown see-through, by opacity
};

}  // namespace engine

#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/render/PictureMeter.h"
#include "engine/render/SdlTextureStore.h"

namespace engine {

// Pictures at the sizes they are shown at, for the software renderer: scaling a picture
// smoothly on every frame costs more than the rest of the frame, so each picture is scaled
// once per size and then copied pixel for pixel. The least recently used copies go once
// they take more than a memory budget.
class SdlScaledCache {
public:
    // `meter`, when given, counts the copies' bytes too.
    explicit SdlScaledCache(SDL_Renderer* renderer, std::size_t budgetBytes = 96u << 20, PictureMeter* meter = nullptr)
        : renderer_(renderer), store_(budgetBytes, meter) {}

    // The `src` part of the picture `id` scaled smoothly to w x h, made now when missing; then
    // `made` is set and the renderer is left on its screen target without a clip (the caller
    // restores its own). Null when it cannot be made.
    SDL_Texture* Get(std::uint32_t id, SDL_Texture* picture, const SDL_Rect& src, int w, int h, bool& made);
    // Drops the copies of a picture that goes.
    void Forget(std::uint32_t id) { store_.Forget(id); }
    void NextFrame() { ++frame_; }
    std::size_t Bytes() const { return store_.Bytes(); }

private:
    SDL_Renderer* renderer_;
    SdlTextureStore store_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine

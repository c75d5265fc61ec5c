#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/render/PictureMeter.h"
#include "engine/render/sdl/SdlTextureStore.h"

namespace engine {

// Textures of pictures decoded at the sizes they are drawn at, within a memory budget shared with
// the scaled copies of other pictures: when they take more, the least recently drawn go first,
// never one drawn in this frame or the last frame shown (the next frame most likely draws it
// again).
class SdlPictureCache {
public:
    SdlPictureCache(std::size_t budgetBytes, PictureMeter& meter) : store_(budgetBytes, &meter) {}

    // The `src` part of picture `id` at w x h, marked drawn; null when not held.
    SDL_Texture* Find(std::uint32_t id, const SDL_Rect& src, int w, int h);
    // True when the `src` part of picture `id` is held at w x h (nothing is marked drawn).
    bool Has(std::uint32_t id, const SDL_Rect& src, int w, int h) const {
        return store_.Holds(SdlTextureStore::KeyOf(id, src, w, h));
    }
    // Another size of the picture to stand in, marked drawn: the largest whose part holds
    // `src`, else the largest. `part` is set to where `src` lies in it. Null when none is held.
    SDL_Texture* Nearest(std::uint32_t id, const SDL_Rect& src, SDL_Rect& part);
    bool Holds(std::uint32_t id);
    // Takes the texture, last drawn in `frame`; then evicts what the budget wants gone.
    void Put(std::uint32_t id, const SDL_Rect& src, int w, int h, SDL_Texture* texture, std::uint64_t frame);
    void Forget(std::uint32_t id) { store_.Forget(id); }
    // Bytes of other pictures' pixels (scaled copies) held under the same budget from now on.
    void ShareBudgetWith(std::size_t bytes) { alongside_ = bytes; }
    // The frame was shown: what it did not draw may go, then a new frame begins.
    void EndFrame();
    std::uint64_t Frame() const { return frame_; }
    std::size_t Bytes() const { return store_.Bytes(); }
    std::size_t Count() const { return store_.Count(); }

private:
    SdlTextureStore store_;
    std::size_t alongside_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace engine

#include "engine/render/SdlScaledCache.h"

namespace engine {

SDL_Texture* SdlScaledCache::Get(std::uint32_t id, SDL_Texture* picture, const SDL_Rect& src, int w, int h, bool& made) {
    made = false;
    if (w <= 0 || h <= 0) return nullptr;
    const auto key = SdlTextureStore::KeyOf(id, src, w, h);
    if (SDL_Texture* held = store_.Find(key, frame_)) return held;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* scaled = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!scaled) return nullptr;
    made = true;
    // A plain smooth copy: no tint, no blending, so the software renderer takes its fast
    // linear stretch. The picture's own drawing state is put back afterwards.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(picture, &mode);
    SDL_GetTextureColorMod(picture, &r, &g, &b);
    SDL_GetTextureAlphaMod(picture, &a);
    SDL_GetTextureScaleMode(picture, &scale);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_SetRenderTarget(renderer_, scaled);
    SDL_RenderCopy(renderer_, picture, &src, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(picture, mode);
    SDL_SetTextureColorMod(picture, r, g, b);
    SDL_SetTextureAlphaMod(picture, a);
    SDL_SetTextureScaleMode(picture, scale);
    SDL_SetTextureBlendMode(scaled, SDL_BLENDMODE_BLEND);

    store_.Put(key, scaled, frame_);
    store_.Evict(frame_);  // never a copy drawn in this frame
    return scaled;
}

}  // namespace engine

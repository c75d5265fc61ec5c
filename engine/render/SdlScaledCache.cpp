#include "engine/render/SdlScaledCache.h"

#include <algorithm>

namespace engine {

SdlScaledCache::~SdlScaledCache() {
    for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
    Counted(0, bytes_);
}

void SdlScaledCache::Counted(std::size_t add, std::size_t sub) {
    if (!meter_) return;
    if (add) meter_->Add(add);
    if (sub) meter_->Sub(sub);
}

SDL_Texture* SdlScaledCache::Get(std::uint32_t id, SDL_Texture* picture, const SDL_Rect& src, int w, int h, bool& made) {
    made = false;
    if (w <= 0 || h <= 0) return nullptr;
    const Key key{id, src.x, src.y, src.w, src.h, w, h};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.used = frame_;
        return it->second.texture;
    }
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

    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    entries_[key] = Entry{scaled, bytes, frame_};
    bytes_ += bytes;
    Counted(bytes, 0);
    if (bytes_ > budget_) Evict();
    return scaled;
}

void SdlScaledCache::Forget(std::uint32_t id) {
    for (auto it = entries_.lower_bound(Key{id, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN});
         it != entries_.end() && std::get<0>(it->first) == id;) {
        bytes_ -= it->second.bytes;
        Counted(0, it->second.bytes);
        SDL_DestroyTexture(it->second.texture);
        it = entries_.erase(it);
    }
}

void SdlScaledCache::Evict() {
    // Oldest first, never a copy drawn in this frame.
    while (bytes_ > budget_) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const auto& x, const auto& y) { return x.second.used < y.second.used; });
        if (oldest == entries_.end() || oldest->second.used == frame_) break;
        bytes_ -= oldest->second.bytes;
        Counted(0, oldest->second.bytes);
        SDL_DestroyTexture(oldest->second.texture);
        entries_.erase(oldest);
    }
}

}  // namespace engine

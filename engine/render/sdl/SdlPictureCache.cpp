/*
 * Finds, substitutes and evicts textures keyed by picture id, source part and drawn size. Find and
 * Nearest stamp what they return with the current frame number, and eviction goes by those stamps.
 * EndFrame must run once per shown frame, or the stamps stop telling old textures from new.
 */
#include "engine/render/sdl/SdlPictureCache.h"

#include <algorithm>

namespace engine {
namespace {

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

SDL_Texture* SdlPictureCache::Find(std::uint32_t id, const SDL_Rect& src, int w, int h) {
    return store_.Find(SdlTextureStore::KeyOf(id, src, w, h), frame_);
}

SDL_Texture* SdlPictureCache::Nearest(std::uint32_t id, const SDL_Rect& src, SDL_Rect& part) {
    using Key = SdlTextureStore::Key;
    const auto [first, end] = store_.Of(id);
    auto best = end;
    bool bestHolds = false;
    for (auto it = first; it != end; ++it) {
        const auto& [i, x, y, sw, sh, w, h, variant] = it->first;
        const bool holds = Contains(SDL_Rect{x, y, sw, sh}, src);
        const auto area = [](const Key& k) { return static_cast<long long>(std::get<5>(k)) * std::get<6>(k); };
        // Holding `src` outranks size: a 100x100 copy that holds it beats a 300x300 one that does
        // not. On equal areas the earlier entry stays.
        if (best == end || (holds && !bestHolds) || (holds == bestHolds && area(it->first) > area(best->first))) {
            best = it;
            bestHolds = holds;
        }
    }
    if (best == end) return nullptr;
    const auto& [i, x, y, sw, sh, w, h, variant] = best->first;
    // `src` in the stand-in's texels (it shows its own part `sw` x `sh` at w x h).
    const double kx = static_cast<double>(w) / sw, ky = static_cast<double>(h) / sh;
    // A 400x200 part held at 200x100 gives kx = 0.5, so `src` 100 texels in and 50 wide becomes x
    // 50, width 25. At least one texel remains.
    part = SDL_Rect{static_cast<int>((src.x - x) * kx), static_cast<int>((src.y - y) * ky),
                    std::max(1, static_cast<int>(src.w * kx)), std::max(1, static_cast<int>(src.h * ky))};
    store_.MarkUsed(best, frame_);
    return best->second.texture;
}

bool SdlPictureCache::Holds(std::uint32_t id) {
    const auto [first, end] = store_.Of(id);
    return first != end;
}

void SdlPictureCache::Put(std::uint32_t id, const SDL_Rect& src, int w, int h, SDL_Texture* texture, std::uint64_t frame) {
    if (!texture) return;
    store_.Put(SdlTextureStore::KeyOf(id, src, w, h), texture, std::min(frame, frame_));
    // The previous frame's textures are spared too, since this frame may not have drawn them yet.
    store_.Evict(frame_ - 1, alongside_);
}

void SdlPictureCache::EndFrame() {
    // Evicts before the number advances, so the frame just shown is the one protected.
    store_.Evict(frame_, alongside_);
    ++frame_;
}

}  // namespace engine

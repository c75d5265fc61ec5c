/*
 * Keeps textures of pictures under a byte budget, each keyed by picture id, source part and size
 * in pixels. Find and Nearest stamp what they return with the current frame, and Put and EndFrame
 * have Evict destroy the entries with the oldest stamps first. Keys sort by id before the rest, so
 * one picture's entries lie side by side in the map. Removal goes through Drop, which keeps the
 * byte count and the meter in step with the map.
 */
#include "engine/render/SdlPictureCache.h"

#include <algorithm>
#include <climits>

namespace engine {
namespace {

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

SdlPictureCache::~SdlPictureCache() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        Drop(it);
        it = next;
    }
}

SDL_Texture* SdlPictureCache::Find(std::uint32_t id, const SDL_Rect& src, int w, int h) {
    auto it = entries_.find(Key{id, src.x, src.y, src.w, src.h, w, h});
    if (it == entries_.end()) return nullptr;
    it->second.used = frame_;
    return it->second.texture;
}

SDL_Texture* SdlPictureCache::Nearest(std::uint32_t id, const SDL_Rect& src, SDL_Rect& part) {
    auto best = entries_.end();
    bool bestHolds = false;
    for (auto it = entries_.lower_bound(Key{id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != entries_.end() && std::get<0>(it->first) == id; ++it) {
        const auto& [i, x, y, sw, sh, w, h] = it->first;
        const bool holds = Contains(SDL_Rect{x, y, sw, sh}, src);
        const auto area = [](const Key& k) { return static_cast<long long>(std::get<5>(k)) * std::get<6>(k); };
        if (best == entries_.end() || (holds && !bestHolds) || (holds == bestHolds && area(it->first) > area(best->first))) {
            best = it;
            bestHolds = holds;
        }
    }
    if (best == entries_.end()) return nullptr;
    const auto& [i, x, y, sw, sh, w, h] = best->first;
    // `src` in the stand-in's texels (it shows its own part `sw` x `sh` at w x h).
    const double kx = static_cast<double>(w) / sw, ky = static_cast<double>(h) / sh;
    part = SDL_Rect{static_cast<int>((src.x - x) * kx), static_cast<int>((src.y - y) * ky),
                    std::max(1, static_cast<int>(src.w * kx)), std::max(1, static_cast<int>(src.h * ky))};
    best->second.used = frame_;
    return best->second.texture;
}

bool SdlPictureCache::Holds(std::uint32_t id) const {
    auto it = entries_.lower_bound(Key{id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    return it != entries_.end() && std::get<0>(it->first) == id;
}

void SdlPictureCache::Put(std::uint32_t id, const SDL_Rect& src, int w, int h, SDL_Texture* texture, std::uint64_t frame) {
    if (!texture) return;
    const Key key{id, src.x, src.y, src.w, src.h, w, h};
    if (auto old = entries_.find(key); old != entries_.end()) Drop(old);
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    // The stamp is capped at the current frame; a texture stamped with an old frame counts as old
    // and may itself go in the Evict below.
    entries_[key] = Entry{texture, bytes, std::min(frame, frame_)};
    bytes_ += bytes;
    meter_.Add(bytes);
    // With frame_ at 10, entries stamped 9 or 10 stay even when over budget.
    Evict(frame_ - 1);
}

void SdlPictureCache::Forget(std::uint32_t id) {
    for (auto it = entries_.lower_bound(Key{id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
         it != entries_.end() && std::get<0>(it->first) == id;) {
        auto next = std::next(it);
        Drop(it);
        it = next;
    }
}

void SdlPictureCache::EndFrame() {
    // Evicting before the count goes up keeps what this frame used, while the previous frame's
    // entries may now go.
    Evict(frame_);
    ++frame_;
}

void SdlPictureCache::Evict(std::uint64_t keepFrom) {
    while (bytes_ > budget_) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        if (oldest == entries_.end() || oldest->second.used >= keepFrom) break;
        Drop(oldest);
    }
}

void SdlPictureCache::Drop(std::map<Key, Entry>::iterator it) {
    bytes_ -= it->second.bytes;
    meter_.Sub(it->second.bytes);
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

}  // namespace engine

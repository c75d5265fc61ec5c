/*
 * Keeps textures in a map by key and mirrors each entry in a set ordered by last use, so eviction
 * finds the oldest at once. Put, MarkUsed and Drop keep the two in step; making room is left to
 * whoever calls Evict.
 */
#include "engine/render/sdl/SdlTextureStore.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace engine {

SdlTextureStore::~SdlTextureStore() {
    while (!entries_.empty()) Drop(entries_.begin());
}

void SdlTextureStore::MarkUsed(Entries::iterator it, std::uint64_t frame) {
    if (it->second.used == frame) return;
    // The entry's node moves to its new place in the use order: no node is freed or allocated.
    auto node = byUse_.extract({it->second.used, it->first});
    // The old stamp is part of the set's key, so it is overwritten after the extract has used it.
    it->second.used = frame;
    if (node.empty()) {
        byUse_.emplace(frame, it->first);
        return;
    }
    node.value().first = frame;
    byUse_.insert(byUse_.end(), std::move(node));   // usually the newest frame: the hint holds
}

SDL_Texture* SdlTextureStore::Find(const Key& key, std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    MarkUsed(it, frame);
    return it->second.texture;
}

void SdlTextureStore::Put(const Key& key, SDL_Texture* texture, std::uint64_t used) {
    if (auto old = entries_.find(key); old != entries_.end()) Drop(old);
    const std::size_t bytes = BytesOf(std::get<5>(key), std::get<6>(key));
    entries_[key] = Entry{texture, bytes, used};
    byUse_.emplace(used, key);
    bytes_ += bytes;
    if (meter_) meter_->Add(PixelsOf(key));
}

std::pair<SdlTextureStore::Entries::iterator, SdlTextureStore::Entries::iterator> SdlTextureStore::Of(std::uint32_t id) {
    // The smallest possible key of this id, so the walk starts at its first entry.
    const auto first = entries_.lower_bound(Key{id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    auto last = first;
    while (last != entries_.end() && std::get<0>(last->first) == id) ++last;
    return {first, last};
}

void SdlTextureStore::Forget(std::uint32_t id) {
    auto [it, end] = Of(id);
    while (it != end) Drop(it++);
}

void SdlTextureStore::Evict(std::uint64_t keepFrom, std::size_t alongside) {
    // The set is oldest first, so an entry used at or after keepFrom ends the loop, even over
    // budget. With a budget of 100000, three old 100x100 textures (42048 each) lose one.
    while (bytes_ + alongside > budget_ && !byUse_.empty() && byUse_.begin()->first < keepFrom)
        Drop(entries_.find(byUse_.begin()->second));
}

void SdlTextureStore::Drop(Entries::iterator it) {
    // Stamp and key are read from the entry itself, so the map erase comes last.
    byUse_.erase({it->second.used, it->first});
    bytes_ -= it->second.bytes;
    if (meter_) meter_->Sub(PixelsOf(it->first));
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

}  // namespace engine

/*
 * Holds textures in a map ordered by key, so the entries of one picture lie side by side, with a
 * running byte total beside it. Put adds to that total and to the meter; replacing, Forget, Evict
 * and the destructor all remove through Drop, which keeps the map, the total and the meter in
 * step.
 */
#include "engine/render/SdlTextureStore.h"

#include <algorithm>
#include <climits>

namespace engine {

SdlTextureStore::~SdlTextureStore() {
    while (!entries_.empty()) Drop(entries_.begin());
}

SDL_Texture* SdlTextureStore::Find(const Key& key, std::uint64_t frame) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    it->second.used = frame;
    return it->second.texture;
}

void SdlTextureStore::Put(const Key& key, SDL_Texture* texture, std::uint64_t used) {
    if (auto old = entries_.find(key); old != entries_.end()) Drop(old);
    // Fields 5 and 6 are the drawn width and height: 100 x 50 counts as 20000 bytes.
    const std::size_t bytes = static_cast<std::size_t>(std::get<5>(key)) * std::get<6>(key) * 4;
    entries_[key] = Entry{texture, bytes, used};
    bytes_ += bytes;
    if (meter_) meter_->Add(bytes);
}

std::pair<SdlTextureStore::Entries::iterator, SdlTextureStore::Entries::iterator> SdlTextureStore::Of(std::uint32_t id) {
    // INT_MIN in the other fields sorts before any real key of this id.
    const auto first = entries_.lower_bound(Key{id, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN});
    auto last = first;
    while (last != entries_.end() && std::get<0>(last->first) == id) ++last;
    return {first, last};
}

void SdlTextureStore::Forget(std::uint32_t id) {
    // The iterator steps on before Drop erases the entry it pointed to.
    auto [it, end] = Of(id);
    while (it != end) Drop(it++);
}

void SdlTextureStore::Evict(std::uint64_t keepFrom) {
    while (bytes_ > budget_) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        // When even the oldest entry is too recent, so are the rest, and the store stays over
        // budget.
        if (oldest == entries_.end() || oldest->second.used >= keepFrom) break;
        Drop(oldest);
    }
}

void SdlTextureStore::Drop(Entries::iterator it) {
    bytes_ -= it->second.bytes;
    if (meter_) meter_->Sub(it->second.bytes);
    SDL_DestroyTexture(it->second.texture);
    entries_.erase(it);
}

}  // namespace engine

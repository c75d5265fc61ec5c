#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/render/PictureMeter.h"

namespace engine {

// Textures of pictures keyed by picture id, source part, size and a variant (0 unless the
// owner makes several textures of one size, such as faded copies), owned here and counted
// against a byte budget (and a meter, when given): over budget, the least recently used go
// first, never one used at or after a given frame.
class SdlTextureStore {
public:
    using Key = std::tuple<std::uint32_t, int, int, int, int, int, int, int>;   // id, src, size, variant
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
        std::uint64_t used = 0;   // the frame it was last used in
    };
    using Entries = std::map<Key, Entry>;

    SdlTextureStore(std::size_t budgetBytes, PictureMeter* meter) : budget_(budgetBytes), meter_(meter) {}
    ~SdlTextureStore();
    SdlTextureStore(const SdlTextureStore&) = delete;
    SdlTextureStore& operator=(const SdlTextureStore&) = delete;

    // What a texture of w x h counts against the budget: its pixels and what SDL keeps beside
    // them (a picture cut to a rounded box is hundreds of one-row strips).
    static std::size_t BytesOf(int w, int h) { return static_cast<std::size_t>(w) * h * 4 + 2048; }
    static Key KeyOf(std::uint32_t id, const SDL_Rect& src, int w, int h, int variant = 0) {
        return {id, src.x, src.y, src.w, src.h, w, h, variant};
    }

    // Marks the entry used in `frame`.
    void MarkUsed(Entries::iterator it, std::uint64_t frame);
    // The texture of `key`, marked used in `frame`; null when not held.
    SDL_Texture* Find(const Key& key, std::uint64_t frame);
    bool Holds(const Key& key) const { return entries_.count(key) > 0; }
    // Takes `texture` (BytesOf its key's size), replacing one of the same key.
    void Put(const Key& key, SDL_Texture* texture, std::uint64_t used);
    // Destroys every texture of picture `id`.
    void Forget(std::uint32_t id);
    // While over budget (with `alongside` bytes held elsewhere under the same budget), destroys
    // the least recently used entry last used before `keepFrom`.
    void Evict(std::uint64_t keepFrom, std::size_t alongside = 0);
    // The entries of picture `id`, in key order.
    std::pair<Entries::iterator, Entries::iterator> Of(std::uint32_t id);
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }

private:
    void Drop(Entries::iterator it);
    // The pixels' bytes, which the meter counts.
    static std::size_t PixelsOf(const Key& k) { return static_cast<std::size_t>(std::get<5>(k)) * std::get<6>(k) * 4; }

    std::size_t budget_;
    PictureMeter* meter_;
    std::size_t bytes_ = 0;
    Entries entries_;
    std::set<std::pair<std::uint64_t, Key>> byUse_;   // the entries by the frame last used, oldest first
};

}  // namespace engine

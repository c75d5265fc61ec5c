#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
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

    static Key KeyOf(std::uint32_t id, const SDL_Rect& src, int w, int h, int variant = 0) {
        return {id, src.x, src.y, src.w, src.h, w, h, variant};
    }

    // The texture of `key`, marked used in `frame`; null when not held.
    SDL_Texture* Find(const Key& key, std::uint64_t frame);
    bool Holds(const Key& key) const { return entries_.count(key) > 0; }
    // Takes `texture` (w x h x 4 bytes by its key), replacing one of the same key.
    void Put(const Key& key, SDL_Texture* texture, std::uint64_t used);
    // Destroys every texture of picture `id`.
    void Forget(std::uint32_t id);
    // While over budget, destroys the least recently used entry last used before `keepFrom`.
    void Evict(std::uint64_t keepFrom);
    // The entries of picture `id`, in key order.
    std::pair<Entries::iterator, Entries::iterator> Of(std::uint32_t id);
    std::size_t Bytes() const { return bytes_; }
    std::size_t Count() const { return entries_.size(); }

private:
    void Drop(Entries::iterator it);

    std::size_t budget_;
    PictureMeter* meter_;
    std::size_t bytes_ = 0;
    Entries entries_;
};

}  // namespace engine

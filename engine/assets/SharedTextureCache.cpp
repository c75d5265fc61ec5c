/*
 * Keeps one texture per file through weak entries: Share hands out strong holds, and the last
 * hold's destructor calls Release, which drops the entry and destroys the texture.
 */
#include "engine/assets/SharedTextureCache.h"

namespace engine {

SharedTexture::Hold::~Hold() {
    // The lock fails once the cache is being destroyed, so kept textures dying with it do not call
    // back into it.
    if (auto owner = cache.lock()) owner->Release(file, id);
}

SharedTexture SharedTextureCache::Share(const std::string& file) {
    if (auto it = held_.find(file); it != held_.end())
        if (auto hold = it->second.hold.lock()) return SharedTexture(std::move(hold));
    const TextureId id = renderer_.LoadTexture(file);
    if (!id) return {};
    auto hold = std::make_shared<SharedTexture::Hold>();
    hold->id = id;
    hold->file = file;
    // Needs the cache to be owned by a shared_ptr; otherwise this stays empty and Release is never
    // reached.
    hold->cache = weak_from_this();
    held_[file] = Entry{hold, id};
    return SharedTexture(std::move(hold));
}

void SharedTextureCache::Keep(const SharedTexture& texture) {
    if (texture) kept_.push_back(texture);
}

void SharedTextureCache::Release(const std::string& file, TextureId id) {
    // Only the entry of this very texture: the file may have been loaded again since.
    if (auto it = held_.find(file); it != held_.end() && it->second.id == id) held_.erase(it);
    renderer_.DestroyTexture(id);
}

}  // namespace engine

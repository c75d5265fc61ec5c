#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SharedTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

// The textures of image files for one renderer, one per file, loaded only when nobody holds the
// file yet and freed with the renderer when the last holder lets go (SharedTexture). Kept
// textures (interface art loaded for good) are never freed before the cache goes. It must go
// before its renderer; a texture still held then is left to the renderer.
class SharedTextureCache : public std::enable_shared_from_this<SharedTextureCache> {
public:
    explicit SharedTextureCache(Renderer& renderer) : renderer_(renderer) {}
    SharedTextureCache(const SharedTextureCache&) = delete;
    SharedTextureCache& operator=(const SharedTextureCache&) = delete;

    // The texture of the file: the one already held, else loaded now (Renderer::LoadTexture);
    // empty when the file cannot be loaded.
    SharedTexture Share(const std::string& file);
    // Holds the texture for as long as the cache lives.
    void Keep(const SharedTexture& texture);
    // Files whose texture is held now.
    std::size_t Count() const { return held_.size(); }

private:
    friend struct SharedTexture::Hold;
    struct Entry {
        std::weak_ptr<const SharedTexture::Hold> hold;
        TextureId id = 0;
    };
    // The last holder of the file's texture let go.
    void Release(const std::string& file, TextureId id);

    Renderer& renderer_;
    std::map<std::string, Entry, std::less<>> held_;
    std::vector<SharedTexture> kept_;
};

}  // namespace engine

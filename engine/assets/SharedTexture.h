#pragma once
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class SharedTextureCache;

// A texture of an image file shared with everyone who holds the same file
// (Resources::ShareTexture): copies hold it too, and the last holder to let go frees it. Empty
// when the file could not be loaded.
class SharedTexture {
public:
    SharedTexture() = default;

    TextureId Id() const { return hold_ ? hold_->id : 0; }
    explicit operator bool() const { return Id() != 0; }
    // Lets go of the texture (freed when nobody else holds it).
    void Reset() { hold_.reset(); }

private:
    friend class SharedTextureCache;
    // One texture and the cache that frees it when its last holder goes.
    struct Hold {
        TextureId id = 0;
        std::string file;
        std::weak_ptr<SharedTextureCache> cache;
        ~Hold();
    };
    explicit SharedTexture(std::shared_ptr<const Hold> hold) : hold_(std::move(hold)) {}

    std::shared_ptr<const Hold> hold_;
};

}  // namespace engine

#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/ui/Panel.h"

namespace engine::ui {

// Draws a panel's documents through the renderer: backgrounds (rounded when a radius is set),
// background images with tint, opacity and rotation, borders, texts and clipping.
class PanelRenderer {
public:
    // Turns a resource path into a texture (default: the renderer loads the file; cached).
    using ImageResolver = std::function<engine::TextureId(engine::Renderer&, const std::string& path)>;

    void SetImageResolver(ImageResolver resolver) { resolver_ = std::move(resolver); }
    // Draws every document in sort order; panel units times `scale` give pixels.
    void Draw(const Panel& panel, engine::Renderer& renderer, float scale = 1.0f);
    // Forgets cached textures (they belong to a renderer that may be gone).
    void ClearCache() { textures_.clear(); }

private:
    void DrawElement(const Element& e, engine::Renderer& r, float opacity, std::optional<engine::Rect> clip);
    engine::TextureId Texture(engine::Renderer& r, const BackgroundImage& image);

    ImageResolver resolver_;
    std::map<std::string, engine::TextureId> textures_;
    engine::Renderer* lastRenderer_ = nullptr;
    float scale_ = 1;
};

}  // namespace engine::ui

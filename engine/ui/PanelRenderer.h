#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/text/LineBreak.h"
#include "engine/ui/ElementRef.h"
#include "engine/ui/Panel.h"

namespace engine::ui {

class Label;

// Draws a panel's documents through the renderer: backgrounds (rounded per corner when radii are set),
// background images with tint, opacity and rotation, borders (rounded with the background when
// they are the same all round), texts and clipping. Elements outside the drawn area are not
// drawn, and a label's lines are broken and measured once per change of its text or box.
class PanelRenderer {
public:
    // Turns a resource path into a texture (default: the renderer loads the file; cached).
    using ImageResolver = std::function<engine::TextureId(engine::Renderer&, const std::string& path)>;

    void SetImageResolver(ImageResolver resolver) { resolver_ = std::move(resolver); }
    // Draws every document in sort order; panel units times `scale` give pixels.
    void Draw(const Panel& panel, engine::Renderer& renderer, float scale = 1.0f);
    // Forgets cached textures (they belong to a renderer that may be gone) and text layouts.
    void ClearCache() {
        textures_.clear();
        lines_.clear();
    }

private:
    // A label's text as drawn (its lines and their measured sizes), for the inputs it was made of.
    struct TextLines {
        ElementRef<Element> label;
        std::string text;
        float size = 0, width = 0;
        bool bold = false, wrap = false;
        engine::text::TextBlock block;
    };

    void DrawElement(const Element& e, const Element::WorldTransform& parentWorld, engine::Renderer& r, float opacity,
                     std::optional<engine::Rect> clip);
    void DrawBox(const Element& e, engine::Renderer& r, engine::Rect box, float k, float opacity, std::optional<engine::Rect> clip);
    // A background whose corners have different radii.
    void FillCorners(engine::Renderer& r, engine::Rect box, const float radii[4], engine::Color colour,
                     std::optional<engine::Rect> clip);
    void DrawBorders(const ResolvedStyle& s, engine::Renderer& r, engine::Rect box, float k, float opacity);
    void DrawText(const Label& label, engine::Renderer& r, engine::Rect box, float k, float opacity);
    const TextLines& LinesOf(const Label& label, float width);
    engine::TextureId Texture(engine::Renderer& r, const BackgroundImage& image);

    ImageResolver resolver_;
    std::map<std::string, engine::TextureId> textures_;
    std::unordered_map<const Element*, TextLines> lines_;
    engine::Renderer* lastRenderer_ = nullptr;
    float scale_ = 1;
    engine::Rect area_;   // the drawn area in pixels: nothing outside it is drawn
};

}  // namespace engine::ui

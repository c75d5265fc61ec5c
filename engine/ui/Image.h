#pragma once
#include "engine/ui/Element.h"

namespace engine::ui {

// An element that shows one picture scaled to its content box (a resource path or a texture).
class Image : public Element {
public:
    explicit Image(std::string name = {}) : Element(std::move(name)) {}
    std::string_view TypeName() const override { return "Image"; }

    const BackgroundImage& Source() const { return source_; }
    void SetSource(BackgroundImage source) { source_ = std::move(source); }
    engine::Color Tint() const { return tint_; }
    void SetTint(engine::Color tint) { tint_ = tint; }

private:
    BackgroundImage source_;
    engine::Color tint_{1, 1, 1, 1};
};

}  // namespace engine::ui

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Renderer;
}

namespace engine::widget {

// Base of the widgets that draw (image, raw image, text): a colour and whether it catches the
// pointer. Drawn by its canvas in hierarchy order (later siblings on top).
class Graphic : public Component {
public:
    engine::Color GetColor() const { return color_; }
    void SetColor(engine::Color c) { color_ = c; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    // Draws into the rectangle, given in screen pixels; `pixelsPerUnit` is the canvas scale.
    virtual void Draw(Renderer& renderer, Rect screenRect, float pixelsPerUnit) = 0;

private:
    engine::Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

}  // namespace engine::widget

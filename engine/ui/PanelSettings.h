#pragma once
#include <memory>

#include "engine/core/ScreenFit.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelRenderer.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

// One panel shared by the UI documents that name it: how it maps to the screen, where it is
// drawn (the screen or an off-screen texture) and its once-a-frame driving (input, update,
// drawing), done by whichever of its documents comes first in the frame.
class PanelSettings {
public:
    PanelSettings();
    // The panel documents use when none is given; one per process while documents use it.
    static std::shared_ptr<PanelSettings> Default();

    Panel& GetPanel() { return panel_; }
    PanelRenderer& Drawing() { return drawing_; }

    void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    // Reference resolution and 0 = match width .. 1 = match height (ScaleWithScreenSize).
    void SetReferenceResolution(engine::Vec2 size, float match = 0) {
        reference_ = size;
        match_ = match;
    }
    // Blend of the width and the height (the default), or expand / shrink (engine/core/ScreenFit.h).
    void SetScreenMatchMode(engine::ScreenMatch mode) { screenMatch_ = mode; }
    // Pixels per panel unit for the current screen.
    float Scale() const;
    // A screen point (pixels) in panel units.
    engine::Vec2 ScreenToPanel(engine::Vec2 screen) const;

    // Draws into this texture instead of the screen (0 = screen).
    void SetTargetTexture(engine::TextureId texture) { target_ = texture; }
    engine::TextureId TargetTexture() const { return target_; }
    void SetClearColor(engine::Color c) { clearColor_ = c; }
    // Draw order of the panel among everything that draws.
    void SetRenderOrder(int order) { renderOrder_ = order; }
    int RenderOrder() const { return renderOrder_; }

    // Once per frame: screen size, pointer input, then the panel's update (unscaled time).
    void Drive(int frame, float deltaSeconds);
    // Once per frame: draws the panel into its target.
    void Render(int frame, engine::Renderer& renderer);
    // Lets the next Render draw again in the same frame (a second look at the screen through
    // another renderer, such as the screen audit's).
    void ForgetRenderedFrame() { renderedFrame_ = -1; }

private:
    void RouteInput();
    // False when a press at the screen point belongs to another layer drawn over this panel.
    bool TakesPressAt(engine::Vec2 screen) const;

    Panel panel_;
    PanelRenderer drawing_;
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    engine::Vec2 reference_{1080, 1920};
    engine::ScreenMatch screenMatch_ = engine::ScreenMatch::WidthOrHeight;
    float match_ = 0;
    engine::TextureId target_ = 0;
    engine::Color clearColor_{0, 0, 0, 0};
    int renderOrder_ = 100;
    int drivenFrame_ = -1;
    int renderedFrame_ = -1;
    float measuredScale_ = 0;   // the scale the panel's texts were measured at
    bool pointerHeld_ = false;
    bool pressElsewhere_ = false;  // the held press went to another layer
    engine::Vec2 lastPointer_{-1, -1};
};

}  // namespace engine::ui

#include "engine/ui/PanelSettings.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/ui/UIDocument.h"

namespace engine::ui {

PanelSettings::PanelSettings() {
    // Text measured by the engine's renderer when there is one, so layout matches drawing.
    panel_.SetTextMeasurer([](std::string_view text, float size, bool bold) {
        if (engine::Engine::Exists()) return engine::Engine::Current().GetRenderer().MeasureText(std::string(text), size, bold);
        return EstimateTextSize(text, size, bold);
    });
}

std::shared_ptr<PanelSettings> PanelSettings::Default() {
    static std::weak_ptr<PanelSettings> current;
    auto shared = current.lock();
    if (!shared) {
        shared = std::make_shared<PanelSettings>();
        current = shared;
    }
    return shared;
}

float PanelSettings::Scale() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize || reference_.x <= 0 || reference_.y <= 0) return 1.0f;
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    if (w <= 0 || h <= 0) return 1.0f;
    // Blend of the width and height ratios in log space, as screen-size scalers do.
    const float lw = std::log2(w / reference_.x), lh = std::log2(h / reference_.y);
    return std::exp2(lw + (lh - lw) * match_);
}

void PanelSettings::Drive(int frame, float dt) {
    if (frame == drivenFrame_) return;
    drivenFrame_ = frame;
    const float scale = Scale();
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    if (w > 0 && h > 0) panel_.SetSize({w / scale, h / scale});
    RouteInput();
    panel_.Update(dt);
}

engine::Vec2 PanelSettings::ScreenToPanel(engine::Vec2 screen) const {
    const float scale = Scale();
    return {screen.x / scale, screen.y / scale};
}

bool PanelSettings::TakesPressAt(engine::Vec2 screen) const {
    if (!engine::Engine::Exists()) return true;
    const auto top = engine::Engine::Current().PointerLayerAt(screen);
    if (!top) return true;  // nothing catches it: the panel sees the press land on nothing
    const auto* document = dynamic_cast<const UIDocument*>(top.Get());
    return document && document->SharedSettings().get() == this;
}

void PanelSettings::RouteInput() {
    const engine::Vec2 screen = engine::Input::MousePosition();
    const engine::Vec2 p = ScreenToPanel(screen);
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press on a layer drawn over this panel is not ours, nor are its moves and release.
        pressElsewhere_ = !TakesPressAt(screen);
        if (!pressElsewhere_) {
            panel_.PointerDown(p);
            pointerHeld_ = true;
        }
    } else if (pointerHeld_ && !(p == lastPointer_)) {
        panel_.PointerMove(p);
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        if (!pressElsewhere_) {
            if (pointerHeld_ && !(p == lastPointer_) && !engine::Input::GetMouseButtonDown(0)) panel_.PointerMove(p);
            panel_.PointerUp(p);
        }
        pointerHeld_ = false;
        pressElsewhere_ = false;
    }
    lastPointer_ = p;
}

void PanelSettings::Render(int frame, engine::Renderer& renderer) {
    if (frame == renderedFrame_) return;
    renderedFrame_ = frame;
    if (target_ != 0) {
        renderer.SetRenderTarget(target_);
        renderer.Clear(clearColor_);
    }
    drawing_.Draw(panel_, renderer, Scale());
    if (target_ != 0) renderer.SetRenderTarget(0);
}

}  // namespace engine::ui

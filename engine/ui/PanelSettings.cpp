#include "engine/ui/PanelSettings.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/ui/UIDocument.h"

namespace engine::ui {

PanelSettings::PanelSettings() {
    // Text measured as the running world's screen draws it when it can (the loop hands the
    // world its renderer's measure), so layout matches drawing: at the pixel size it is drawn
    // at, in panel units (hinted small sizes are relatively wider than a large size scaled down).
    panel_.SetTextMeasurer([this](std::string_view text, float size, bool bold) {
        if (!engine::World::Exists() || !engine::World::Current().screen.measureText)
            return EstimateTextSize(text, size, bold);
        const float k = Scale();
        const engine::Vec2 m = engine::World::Current().screen.measureText(text, size * k, bold);
        return engine::Vec2{m.x / k, m.y / k};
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
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return 1.0f;
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    return engine::ReferenceScale({w, h}, reference_, screenMatch_, match_);
}

void PanelSettings::Drive(int frame, float dt) {
    if (frame == drivenFrame_) return;
    drivenFrame_ = frame;
    const float scale = Scale();
    const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
    if (w > 0 && h > 0) panel_.SetSize({w / scale, h / scale});
    if (scale != measuredScale_) {
        measuredScale_ = scale;
        panel_.RemeasureTexts();
    }
    RouteInput();
    panel_.Update(dt);
}

engine::Vec2 PanelSettings::ScreenToPanel(engine::Vec2 screen) const {
    const float scale = Scale();
    return {screen.x / scale, screen.y / scale};
}

bool PanelSettings::TakesPressAt(engine::Vec2 screen) const {
    if (!engine::World::Exists()) return true;
    const auto top = engine::World::Current().PointerLayerAt(screen);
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

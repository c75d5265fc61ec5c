#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"
#include "engine/widget/Text.h"

// Building blocks of the widget scenes (what an editor would place): a portrait canvas and
// widgets laid out in its units (1080 x 1920 reference, y up).
namespace Parvell::Scenes {

struct WidgetRect {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 position{};
    engine::Vec2 size{100, 100};
};
// A rectangle of `size` centred on `position` from the canvas centre.
inline WidgetRect Centered(engine::Vec2 position, engine::Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size}; }
// The whole parent.
inline WidgetRect Stretch() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}}; }

engine::Ref<engine::GameObject> CreateCanvas(const std::string& name, int sortOrder);
engine::Ref<engine::GameObject> CreateWidget(const std::string& name, engine::Ref<engine::GameObject> parent, WidgetRect rect);
engine::Ref<engine::widget::Image> CreateImage(const std::string& name, engine::Ref<engine::GameObject> parent, WidgetRect rect,
                                               const std::string& sprite, engine::Color color = {1, 1, 1, 1});
engine::Ref<engine::widget::Text> CreateText(const std::string& name, engine::Ref<engine::GameObject> parent, WidgetRect rect,
                                             float fontSize, engine::Color color = {1, 1, 1, 1}, bool bold = false);

}  // namespace Parvell::Scenes

#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/widget/Image.h"
#include "engine/widget/RectTransform.h"
#include "engine/widget/Text.h"

// Building blocks of the widget scenes (what an editor would place): a portrait canvas and
// widgets laid out in its units (at least 1080 x 1920: the canvas expands on screens of another
// shape; y up).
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
// A picture over the whole parent, cropped to the parent's shape rather than distorted.
engine::Ref<engine::widget::Image> CreateBackdrop(const std::string& name, engine::Ref<engine::GameObject> parent,
                                                  const std::string& sprite);
// The part of the canvas inside the screen's safe area, for everything but the backdrops.
engine::Ref<engine::GameObject> CreateSafeArea(engine::Ref<engine::GameObject> canvas);
engine::Ref<engine::widget::Text> CreateText(const std::string& name, engine::Ref<engine::GameObject> parent, WidgetRect rect,
                                             float fontSize, engine::Color color = {1, 1, 1, 1}, bool bold = false);

}  // namespace Parvell::Scenes

/*
 * Builds the objects of the widget scenes: each function creates a game object, adds engine
 * components to it and returns a handle that the scene builders use as a parent or hand to a
 * controller. CreateWidget places a rectangle under its parent, and the picture, text, backdrop
 * and safe-area helpers all go through it before adding what is their own.
 */
#include "game/scenes/SceneWidgets.h"

#include "engine/widget/Canvas.h"
#include "engine/widget/CanvasScaler.h"
#include "game/minigame/SafeArea.h"

namespace Parvell::Scenes {

engine::Ref<engine::GameObject> CreateCanvas(const std::string& name, int sortOrder) {
    auto object = engine::GameObject::Create(name);
    auto canvas = object->AddComponent<engine::widget::Canvas>();
    canvas->SetSortOrder(sortOrder);
    auto scaler = object->AddComponent<engine::widget::CanvasScaler>();
    scaler->SetMode(engine::widget::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    // Expand scales by the smaller of the two ratios: a 1536 x 2048 screen gives 1.42 and 1.07, so
    // the canvas becomes 1440 x 1920 units and nothing laid out for 1080 x 1920 is cut off.
    scaler->SetScreenMatchMode(engine::ScreenMatch::Expand);
    return object;
}

engine::Ref<engine::GameObject> CreateWidget(const std::string& name, engine::Ref<engine::GameObject> parent, WidgetRect rect) {
    auto object = engine::GameObject::Create(name, parent);
    auto transform = object->AddComponent<engine::widget::RectTransform>();
    transform->SetAnchors(rect.anchorMin, rect.anchorMax);
    // The size counts on top of the span between the anchors: with both anchors at the centre it
    // is the whole size, while Stretch() spans the parent and adds {0, 0}.
    transform->SetSizeDelta(rect.size);
    transform->SetAnchoredPosition(rect.position);
    return object;
}

engine::Ref<engine::widget::Image> CreateImage(const std::string& name, engine::Ref<engine::GameObject> parent, WidgetRect rect,
                                               const std::string& sprite, engine::Color color) {
    auto object = CreateWidget(name, parent, rect);
    auto image = object->AddComponent<engine::widget::Image>();
    // An empty name leaves the image without a sprite, so a caller can ask for a plain coloured
    // box, as the version pill does.
    if (!sprite.empty()) image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

engine::Ref<engine::widget::Image> CreateBackdrop(const std::string& name, engine::Ref<engine::GameObject> parent,
                                                  const std::string& sprite) {
    auto image = CreateImage(name, std::move(parent), Stretch(), sprite);
    image->SetFit(engine::ImageFit::Cover);
    return image;
}

engine::Ref<engine::GameObject> CreateSafeArea(engine::Ref<engine::GameObject> canvas) {
    auto area = CreateWidget("SafeArea", std::move(canvas), Stretch());
    area->AddComponent<SafeArea>();
    return area;
}

engine::Ref<engine::widget::Text> CreateText(const std::string& name, engine::Ref<engine::GameObject> parent, WidgetRect rect,
                                             float fontSize, engine::Color color, bool bold) {
    auto object = CreateWidget(name, parent, rect);
    auto text = object->AddComponent<engine::widget::Text>();
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetBold(bold);
    return text;
}

}  // namespace Parvell::Scenes

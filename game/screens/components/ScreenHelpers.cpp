#include "game/screens/components/ScreenHelpers.h"

#include "engine/assets/Resources.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Document.h"
#include "game/core/Local.h"

namespace Parvell::UI::Screens {

using engine::ui::Element;
using engine::ui::ElementRef;
using engine::ui::Label;

namespace {

constexpr std::string_view PHOTO_FOLDER = "Photo/";

ElementRef<Label> FindLabel(Element& element) {
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        Element* child = element.RawChild(i);
        // A button is a label too; only a plain label counts as the caption.
        if (child->TypeName() == "Label") return child->SelfAs<Label>();
        if (auto inner = FindLabel(*child)) return inner;
    }
    return {};
}

}  // namespace

ElementRef<Label> FirstLabel(Element& element) {
    if (auto found = FindLabel(element)) return found;
    return element.SelfAs<Label>();
}

void SetFirstLabelText(Element& element, std::string text) {
    if (auto label = FirstLabel(element)) label->SetText(std::move(text));
}

engine::TextureId ImageTexture(std::string_view resourcePath) {
    // 115 photos of 720 x 1280 are 425 MB of pixels: only those on screen may be held.
    if (resourcePath.starts_with(PHOTO_FOLDER)) return engine::Resources::LoadPicture(resourcePath);
    return engine::Resources::LoadTexture(resourcePath);
}

void SetBackgroundImage(Element& element, std::string_view resourcePath) {
    auto image = engine::ui::BackgroundImage::FromPath(std::string(resourcePath));
    // The texture is loaded here so a missing picture is reported once, when it is set.
    if (engine::Engine::Exists()) image.texture = ImageTexture(resourcePath);
    element.Style().SetBackgroundImage(std::move(image));
}

std::string ThumbnailPath(std::string_view imagePath) {
    std::string thumbnail = std::string(imagePath) + "_thumb";
    // Content without thumbnails (and test records) shows the full picture in the slot.
    if (engine::Resources::HasImage(thumbnail)) return thumbnail;
    return std::string(imagePath);
}

std::string BackgroundImagePath(const Element& element) {
    const auto* value = element.Style().Find(engine::ui::PropertyId::BackgroundImage);
    if (!value) return {};
    return std::get<engine::ui::BackgroundImage>(*value).path;
}

void RegisterLocalizedTextAttribute() {
    engine::ui::DocumentLoader::RegisterAttribute("loc", [](Element& element, const std::string& key) {
        if (auto* label = dynamic_cast<Label*>(&element)) label->SetText(Util::Local::GetLocalizedUIString(key));
    });
}

std::string LayoutFile(std::string_view resourcePath) {
    return (engine::Resources::Root() / std::string(resourcePath)).string();
}

}  // namespace Parvell::UI::Screens

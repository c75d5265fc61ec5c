#pragma once
#include <string>
#include <string_view>

#include "engine/render/Renderer.h"
#include "engine/ui/Element.h"
#include "engine/ui/Label.h"

// Small helpers the screens share: finding the first label of a button, setting a background
// picture by resource path, a photo's thumbnail, and the layout attribute that names a text key.
namespace Parvell::UI::Screens {

// The first label inside `element` (the element itself when it has no label child but is one).
engine::ui::ElementRef<engine::ui::Label> FirstLabel(engine::ui::Element& element);
// Puts `text` into the first label of the element (nothing when it has none).
void SetFirstLabelText(engine::ui::Element& element, std::string text);
// The texture of an image by resource path: photos and their thumbnails (the "Photo/" folder)
// are decoded when drawn and held within the renderer's picture budget; interface art is
// loaded at once and kept.
engine::TextureId ImageTexture(std::string_view resourcePath);
// The element's background image := the texture at the resource path (ImageTexture).
void SetBackgroundImage(engine::ui::Element& element, std::string_view resourcePath);
// The small picture of a photo for slots and cards: "<imagePath>_thumb" when that image exists,
// else the photo's own picture.
std::string ThumbnailPath(std::string_view imagePath);
// The resource path of the element's background image (empty for none or a bare texture).
std::string BackgroundImagePath(const engine::ui::Element& element);
// Registers the layout attribute loc="KEY": a label shows the interface text of the key in the
// selected language. Run before the layouts load; repeating it changes nothing.
void RegisterLocalizedTextAttribute();
// The file of a layout under the assets folder ("UI/Layout/Main.xml").
std::string LayoutFile(std::string_view resourcePath);

}  // namespace Parvell::UI::Screens

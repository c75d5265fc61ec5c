#pragma once
#include <memory>
#include <string>

#include "engine/ui/Element.h"

// Shortcuts on UI toolkit elements.
class VisualElementExtensions {
public:
    // A deep copy made of plain elements: layout style, classes and a name prefixed with
    // `frontName`; texts, images and callbacks are not copied.
    static std::unique_ptr<engine::ui::Element> Clone(const engine::ui::Element& original, const std::string& frontName);
    // The child at index 0 (none without children).
    static engine::ui::ElementRef<engine::ui::Element> FirstChild(const engine::ui::Element& parent);
    static void Show(engine::ui::Element& parent);
    static void Hide(engine::ui::Element& parent);
    static void Visible(engine::ui::Element& parent);
    static void Hidden(engine::ui::Element& parent);

private:
    static void CopyStyle(const engine::ui::Element& original, engine::ui::Element& copy);
};

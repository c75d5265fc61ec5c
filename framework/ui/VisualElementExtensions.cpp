/*
 * Copies element trees as plain styled boxes and switches an element's display or visibility
 * through its inline style. Clone walks the tree depth first and gives each node to CopyStyle,
 * which writes the values found at that moment into the copy's inline style, so later changes to
 * the original do not reach the copy.
 */
#include "framework/ui/VisualElementExtensions.h"

using engine::ui::Element;
using engine::ui::Length;
using engine::ui::PropertyId;

// The prefix goes on at every level: with "Ghost_", a child "Icon" becomes "Ghost_Icon", and an
// unnamed element is named by the prefix alone. The caller owns the returned root.
std::unique_ptr<Element> VisualElementExtensions::Clone(const Element& original, const std::string& frontName) {
    auto copy = std::make_unique<Element>();
    CopyStyle(original, *copy);
    for (const auto& cls : original.Classes()) copy->AddClass(cls);
    copy->SetName(frontName + original.Name());
    for (std::size_t i = 0; i < original.ChildCount(); ++i) copy->Add(Clone(*original.RawChild(i), frontName));
    return copy;
}

engine::ui::ElementRef<Element> VisualElementExtensions::FirstChild(const Element& parent) { return parent.ChildAt(0); }

void VisualElementExtensions::Show(Element& parent) { parent.Style().SetDisplay(engine::ui::Display::Flex); }
void VisualElementExtensions::Hide(Element& parent) { parent.Style().SetDisplay(engine::ui::Display::None); }
void VisualElementExtensions::Visible(Element& parent) { parent.Style().SetVisibility(engine::ui::Visibility::Visible); }
void VisualElementExtensions::Hidden(Element& parent) { parent.Style().SetVisibility(engine::ui::Visibility::Hidden); }

void VisualElementExtensions::CopyStyle(const Element& original, Element& copy) {
    auto& style = copy.Style();
    // Position and direction come from the original's inline style (when set there).
    for (PropertyId id : {PropertyId::Position, PropertyId::FlexDirection})
        if (const auto* v = original.Style().Find(id)) style.Set(id, *v);
    const auto& r = original.Resolved();
    // Width and height as laid out (pixels) once the original has had a layout pass.
    if (original.IsAttached()) {
        style.SetWidth(Length::Px(original.Layout().w));
        style.SetHeight(Length::Px(original.Layout().h));
    } else {
        // Not attached: the resolved style's own width and height stand in for measured pixels.
        style.SetWidth(r.Width());
        style.SetHeight(r.Height());
    }
    // Display and Visibility are in this list, so the clone of a hidden original starts hidden too
    // and needs Show or Visible before it can appear.
    for (PropertyId id : {PropertyId::MarginLeft, PropertyId::MarginRight, PropertyId::MarginTop, PropertyId::MarginBottom,
                          PropertyId::PaddingLeft, PropertyId::PaddingRight, PropertyId::PaddingTop, PropertyId::PaddingBottom,
                          PropertyId::Left, PropertyId::Top, PropertyId::Right, PropertyId::Bottom,
                          PropertyId::BorderLeftWidth, PropertyId::BorderRightWidth, PropertyId::BorderTopWidth,
                          PropertyId::BorderBottomWidth, PropertyId::BackgroundColor, PropertyId::BorderTopLeftRadius,
                          PropertyId::Opacity, PropertyId::Display, PropertyId::Visibility})
        style.Set(id, r.Get(id));
}

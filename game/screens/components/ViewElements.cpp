/*
 * Wraps common element operations so that views can pass handles that may be empty: an empty
 * handle makes a setter do nothing and a lookup return none, which lets a view keep working when
 * its layout lacks an optional part.
 */
#include "game/screens/components/ViewElements.h"

#include <cmath>
#include <functional>

#include "engine/assets/Localization.h"
#include "engine/assets/TextFormat.h"
#include "engine/base/Log.h"
#include "game/screens/components/ScreenHelpers.h"

namespace Parvell::UI::ViewElements {

using engine::ui::Element;
using engine::ui::ElementRef;
using engine::ui::Label;

void ReportMissing(std::string_view owner, std::string_view name) {
    engine::Log::Warning(std::string(owner) + ": the layout has no element \"" + std::string(name) + "\"");
}

ElementRef<Label> FirstLabel(const ElementRef<Element>& parent) {
    if (!parent) return {};
    // Depth first, document order.
    std::function<ElementRef<Label>(Element&)> search = [&](Element& e) -> ElementRef<Label> {
        for (std::size_t i = 0; i < e.ChildCount(); ++i) {
            Element* child = e.RawChild(i);
            // The cast also accepts types derived from Label, so the search stops at a button and
            // returns it rather than looking inside.
            if (dynamic_cast<Label*>(child)) return child->SelfAs<Label>();
            // A label nested in an earlier child wins over one that is a later direct child.
            if (auto found = search(*child)) return found;
        }
        return {};
    };
    return search(*parent);
}

void SetText(const ElementRef<Label>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void SetDisplay(const ElementRef<Element>& element, bool displayed) {
    if (element) element->Style().SetDisplay(displayed ? engine::ui::Display::Flex : engine::ui::Display::None);
}

bool IsDisplayed(const ElementRef<Element>& element) {
    if (!element) return false;
    // Display is empty when no inline value was set, so an element shown only through its style
    // sheet counts as not displayed here.
    const auto display = element->Style().Display();
    return display && *display == engine::ui::Display::Flex;
}

void SetBackgroundImage(const ElementRef<Element>& element, const std::string& imagePath) {
    if (!element) return;
    Screens::SetBackgroundImage(*element, imagePath);
}

engine::Subscription RegisterClick(const ElementRef<Element>& element, ClickHandler handler) {
    if (!element) return {};
    return element->RegisterCallback<engine::ui::ClickEvent>(std::move(handler));
}

std::string Format(std::string_view pattern, const std::vector<engine::LocArg>& args) {
    return engine::FormatText(pattern, args, engine::Localization::CurrentCulture());
}

int SwipeDirection(float startX, float endX, float threshold) {
    const float dx = endX - startX;
    // With a threshold of 50, a move from 100 to 150 gives 0, 100 to 151 gives 1 and 151 to 100
    // gives -1. The negated comparison also turns a NaN distance into 0.
    if (!(std::fabs(dx) > threshold)) return 0;
    return dx > 0 ? 1 : -1;
}

}  // namespace Parvell::UI::ViewElements

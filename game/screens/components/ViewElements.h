#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/LocArg.h"
#include "engine/base/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Events.h"
#include "engine/ui/Label.h"

// Small element helpers shared by the album page, its photo buttons and the modals.
namespace Parvell::UI::ViewElements {

using ClickHandler = std::function<void(engine::ui::ClickEvent&)>;

// The first element of that name and type under `root`; a miss logs a warning naming the
// owner and the element (a layout that does not match its view) and gives none.
template <class T = engine::ui::Element>
engine::ui::ElementRef<T> Find(const engine::ui::ElementRef<engine::ui::Element>& root, std::string_view name,
                               std::string_view owner);
void ReportMissing(std::string_view owner, std::string_view name);

template <class T>
engine::ui::ElementRef<T> Find(const engine::ui::ElementRef<engine::ui::Element>& root, std::string_view name,
                               std::string_view owner) {
    engine::ui::ElementRef<T> found;
    if (root) found = root->Q<T>(name);
    if (!found) ReportMissing(owner, name);
    return found;
}

// The first label inside `parent` in document order (buttons count as labels), not `parent`
// itself; none when it has none.
engine::ui::ElementRef<engine::ui::Label> FirstLabel(const engine::ui::ElementRef<engine::ui::Element>& parent);

// Sets a label's text; nothing when the label is none.
void SetText(const engine::ui::ElementRef<engine::ui::Label>& label, std::string text);
// Display flex or none; nothing when the element is none.
void SetDisplay(const engine::ui::ElementRef<engine::ui::Element>& element, bool displayed);
// True when the element's own inline display is flex (what SetDisplay(true) leaves).
bool IsDisplayed(const engine::ui::ElementRef<engine::ui::Element>& element);
// Background image := the texture of the image at a resource path (loaded once per path).
void SetBackgroundImage(const engine::ui::ElementRef<engine::ui::Element>& element, const std::string& imagePath);

// A click callback on the element until the subscription ends (none when the element is none).
engine::Subscription RegisterClick(const engine::ui::ElementRef<engine::ui::Element>& element, ClickHandler handler);

// A fixed pattern of the code ("No. {0:D3}") filled in the current culture.
std::string Format(std::string_view pattern, const std::vector<engine::LocArg>& args);

// The page turn of a horizontal swipe: +1 (moved right: previous), -1 (moved left: next), 0
// when the horizontal travel is not strictly beyond the threshold.
int SwipeDirection(float startX, float endX, float threshold);

}  // namespace Parvell::UI::ViewElements

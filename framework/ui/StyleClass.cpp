/*
 * Builds style class names from lists of parts and a modifier. Each public Get passes its
 * element's base parts, with a sub-part where it has one, down to CombineWithState, which does all
 * the joining. The style sheets must use exactly the same spelling, so changing a literal here
 * renames the class that is looked up.
 */
#include "framework/ui/StyleClass.h"

namespace Parvell::UI {
namespace {

const char* ModifierName(Modifier m) {
    switch (m) {
        case Modifier::None: return "";
        case Modifier::Primary: return "primary";
        case Modifier::Enabled: return "enabled";
        case Modifier::Disabled: return "disabled";
        case Modifier::Selected: return "selected";
        case Modifier::Loading: return "loading";
        case Modifier::Warning: return "warning";
        case Modifier::Error: return "error";
        case Modifier::XS: return "xs";
        case Modifier::SM: return "sm";
        case Modifier::MD: return "md";
        case Modifier::LG: return "lg";
        case Modifier::XL: return "xl";
    }
    // Reached only by a value outside the enumerators, which a cast can produce.
    return "";
}

}  // namespace

// Parts {"button", "icon"} with Selected give "button_icon-selected". An empty list gives an empty
// base name.
std::string StyleClass::CombineWithState(const std::vector<std::string>& parts, Modifier state) {
    std::string name;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) name += "_";
        name += parts[i];
    }
    // Returning early keeps a name without a modifier free of a trailing "-".
    if (state == Modifier::None) return name;
    return name + "-" + ModifierName(state);
}

std::string StyleClass::Get(const std::vector<std::string>& baseParts, Modifier state) { return CombineWithState(baseParts, state); }

std::string StyleClass::GetSubStyle(const std::vector<std::string>& baseParts, const std::string& subPart, Modifier state) {
    std::vector<std::string> parts = baseParts;   // a new list: the base stays as it is
    parts.push_back(subPart);
    return CombineWithState(parts, state);
}

const std::vector<std::string>& StyleClass::Label::BaseParts() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> parts{"label"};
    return parts;
}
// The StyleClass:: qualifier is needed: inside Label, the plain name Get finds Label's own
// one-argument function and hides the outer one.
std::string StyleClass::Label::Get(Modifier state) { return StyleClass::Get(BaseParts(), state); }
// Sub-parts keep their capitals, as only modifiers are lower case: LG gives "label_fontSize-lg".
std::string StyleClass::Label::FontSize::Get(Modifier state) { return GetSubStyle(BaseParts(), "fontSize", state); }

const std::vector<std::string>& StyleClass::Button::BaseParts() {
    static const std::vector<std::string> parts{"button"};
    return parts;
}
std::string StyleClass::Button::Get(Modifier state) { return StyleClass::Get(BaseParts(), state); }
std::string StyleClass::Button::SmallLabel::Get(Modifier state) { return GetSubStyle(BaseParts(), "smallLabel", state); }
std::string StyleClass::Button::MediumLabel::Get(Modifier state) { return GetSubStyle(BaseParts(), "mediumLabel", state); }
std::string StyleClass::Button::LargeLabel::Get(Modifier state) { return GetSubStyle(BaseParts(), "largeLabel", state); }
std::string StyleClass::Button::Icon::Get(Modifier state) { return GetSubStyle(BaseParts(), "icon", state); }
// This single sub-part already holds its own "_", so the result reads like three parts:
// "button_icon_color".
std::string StyleClass::Button::Icon::Color::Get(Modifier state) { return GetSubStyle(BaseParts(), "icon_color", state); }

}  // namespace Parvell::UI

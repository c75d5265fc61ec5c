#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Element.h"

namespace Parvell::UI {

// The modals (and the mini-game's rules panel) each keep their layout in a file of their own,
// assets/UI/<Name>.xml, whose root holds one top element (the modal, with its style sheets).
// The interface places that element into the document that shows it.
class ModalLayouts {
public:
    ModalLayouts() = delete;

    // The layout file of a modal: "UI/<layoutName>.xml" under the assets folder.
    static std::string LayoutFile(std::string_view layoutName);
    // Loads the layout file and moves every top element of it, in order, to the end of
    // `parent`; returns the first one (none, with an error logged, when the file has none).
    static engine::ui::ElementRef<engine::ui::Element> AppendLayoutFile(engine::ui::Element& parent,
                                                                        const std::string& layoutFile);
    // AppendLayoutFile(parent, LayoutFile(layoutName)).
    static engine::ui::ElementRef<engine::ui::Element> AppendModal(engine::ui::Element& parent, std::string_view layoutName);
};

}  // namespace Parvell::UI

/*
 * Loads a modal's layout file and moves its top elements into an existing document. AppendModal
 * turns a layout name into a path and hands it to AppendLayoutFile, which does the moving.
 */
#include "game/screens/modal/ModalLayouts.h"

#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Document.h"

namespace Parvell::UI {

std::string ModalLayouts::LayoutFile(std::string_view layoutName) {
    // For example, "OptionModal" gives UI/OptionModal.xml under the resource root.
    return (engine::Resources::Root() / "UI" / (std::string(layoutName) + ".xml")).string();
}

engine::ui::ElementRef<engine::ui::Element> ModalLayouts::AppendLayoutFile(engine::ui::Element& parent,
                                                                           const std::string& layoutFile) {
    auto document = engine::ui::DocumentLoader::LoadFile(layoutFile);
    // The top elements carry their own style sheets, so they keep their looks once moved.
    std::vector<std::unique_ptr<engine::ui::Element>> tops;
    while (document.root->ChildCount() > 0) tops.push_back(document.root->RawChild(0)->RemoveFromParent());
    if (tops.empty()) {
        engine::Log::Error("Layout " + layoutFile + ": no top element to place");
        return {};
    }
    engine::ui::ElementRef<engine::ui::Element> first;
    for (auto& top : tops) {
        auto& added = parent.Add(std::move(top));
        // With tops A and B, both are added but the reference to A is returned.
        if (!first) first = added.Self();
    }
    return first;
}

engine::ui::ElementRef<engine::ui::Element> ModalLayouts::AppendModal(engine::ui::Element& parent, std::string_view layoutName) {
    return AppendLayoutFile(parent, LayoutFile(layoutName));
}

}  // namespace Parvell::UI

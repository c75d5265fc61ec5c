#pragma once
#include <vector>

namespace engine::ui {

class Element;
class Panel;
class StyleSheet;

// The style pass: recomputes the styles of dirty elements (and their subtrees) from the sheets
// of their ancestors, their inline values and inheritance, and starts the transitions that a
// change asks for.
class StyleResolver {
public:
    // Restyles what is dirty under `root` (root included); `panel` is told of new transitions.
    static void Resolve(Element& root, Panel* panel);
    // Restyles one element now from its parent's resolved style (used before a style pass).
    static void ResolveOne(Element& element, Panel* panel);

private:
    static void Visit(Element& e, const Element* parent, bool force, std::vector<const StyleSheet*>& sheets, Panel* panel);
    static void Compute(Element& e, const Element* parent, const std::vector<const StyleSheet*>& sheets, Panel* panel);
};

}  // namespace engine::ui

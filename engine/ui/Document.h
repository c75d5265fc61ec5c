#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Element.h"

namespace engine::ui {

// What loading a layout document gives: the root element (never null) and the problems found,
// each as "file:line: message". A broken part is left out; the rest loads.
struct LoadedDocument {
    std::unique_ptr<Element> root;
    std::vector<std::string> errors;
};

// Layout documents: XML whose tags are element types (VisualElement, Label, Button, Image,
// ScrollView; an optional "prefix:" is ignored) with the attributes name, class, style, text,
// picking-mode ("ignore"), enabled ("false") and src (Image). <Style src="file.css"/> or
// <Style>css</Style> children of the root attach style sheets to the root.
class DocumentLoader {
public:
    // How many levels of elements a document may nest, the root element included. Styling,
    // layout, drawing and tearing down walk the tree recursively; real screens nest about 15
    // levels, and deeper elements are left out with an error.
    static constexpr int kMaxDepth = 256;

    static LoadedDocument LoadFile(const std::string& path);
    // `baseDir` resolves relative style sheet and image paths.
    static LoadedDocument Parse(std::string_view xml, const std::string& fileName = "<inline>", const std::string& baseDir = "");
    // Lets a tag create a custom element type.
    static void RegisterType(const std::string& tag, std::function<std::unique_ptr<Element>()> factory);
    // Lets the game handle an attribute of its own (for instance a text key) on any element.
    static void RegisterAttribute(const std::string& name, std::function<void(Element&, const std::string&)> handler);
};

}  // namespace engine::ui

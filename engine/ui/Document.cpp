/*
 * Turns XML layout text into a tree of UI elements with pugixml. LoadFile reads a file and hands
 * its text to Parse, which sets up a Loader for that one document and lets Build walk the nodes
 * recursively: a factory makes the element, Apply sets its attributes, then its children follow.
 * Problems are collected while loading goes on, so even an unreadable file yields a plain root.
 * The factory and attribute tables are shared by all loads, so registrations must come before the
 * documents that use them.
 */
#include "engine/ui/Document.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/text/LineIndex.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {
namespace {

using Factory = std::function<std::unique_ptr<Element>()>;

// Built on the first call, so a RegisterType made during static initialisation elsewhere finds the
// built-in entries already there.
std::map<std::string, Factory>& Factories() {
    static std::map<std::string, Factory> factories{
        {"VisualElement", [] { return std::make_unique<Element>(); }},
        {"Element", [] { return std::make_unique<Element>(); }},
        {"UI", [] { return std::make_unique<Element>(); }},   // the usual document root tag
        {"Label", [] { return std::make_unique<Label>(); }},
        {"Button", [] { return std::make_unique<Button>(); }},
        {"Image", [] { return std::make_unique<Image>(); }},
        {"ScrollView", [] { return std::make_unique<ScrollView>(); }},
    };
    return factories;
}

using AttributeHandler = std::function<void(Element&, const std::string&)>;

// Consulted after the built-in attribute names, so a handler registered as "name" or "text" is
// never called.
std::map<std::string, AttributeHandler>& AttributeHandlers() {
    static std::map<std::string, AttributeHandler> handlers;
    return handlers;
}

struct Loader {
    engine::text::LineIndex lines;
    std::string fileName;
    std::string baseDir;
    std::vector<std::string> errors;
    // What style attributes use that the toolkit does not support: one warning per document.
    // Each feature once, with the line it is first met on.
    std::vector<std::pair<std::string, int>> unsupported;

    // pugixml gives a negative offset when the position is unknown; unclamped, the cast would turn
    // -1 into a huge index.
    int LineOf(std::ptrdiff_t offset) const { return lines.LineOf(offset < 0 ? 0 : static_cast<std::size_t>(offset)); }
    void Report(std::ptrdiff_t offset, const std::string& message) {
        std::ostringstream os;
        os << fileName << ":" << LineOf(offset) << ": " << message;
        errors.push_back(os.str());
        engine::Log::Error("Layout " + os.str());
    }
    // With baseDir "ui", "a.png" becomes "ui/a.png", while "/a.png" stays as it is.
    std::string Resolve(const std::string& path) const {
        if (path.empty() || path[0] == '/' || baseDir.empty()) return path;
        return baseDir + "/" + path;
    }

    void AttachStyle(const pugi::xml_node& node, Element& root) {
        const std::string src = node.attribute("src").as_string();
        std::shared_ptr<StyleSheet> sheet;
        if (!src.empty()) {
            sheet = StyleSheet::Load(Resolve(src));
        } else {
            const int line = LineOf(node.offset_debug());
            // Inline sheet: pad with newlines so its line numbers are the document's.
            sheet = StyleSheet::Parse(std::string(static_cast<std::size_t>(line - 1), '\n') + node.child_value(), fileName);
        }
        for (const auto& e : sheet->Errors()) errors.push_back(e);
        root.AddStyleSheet(sheet);
    }

    // `depth` counts the node's element ancestors: the root element is at depth 0.
    std::unique_ptr<Element> Build(const pugi::xml_node& node, int depth) {
        std::string tag = node.name();
        // The namespace prefix plays no part in the lookup: "ui:Button" is cut after the colon to
        // "Button".
        if (auto colon = tag.rfind(':'); colon != std::string::npos) tag = tag.substr(colon + 1);
        auto it = Factories().find(tag);
        std::unique_ptr<Element> e;
        if (it == Factories().end()) {
            Report(node.offset_debug(), "unknown element type \"" + tag + "\"; loaded as a plain element");
            e = std::make_unique<Element>();
        } else {
            e = it->second();
        }
        // Attributes go first, so a custom handler sees the element without children and not yet
        // added to its parent.
        Apply(node, *e);
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            // Bounds the recursion: depths 0 to kMaxDepth - 1 are built. The remaining siblings
            // would sit just as deep, so the break drops them too, Style ones included, and each
            // parent reports once.
            if (depth + 1 >= DocumentLoader::kMaxDepth) {
                Report(child.offset_debug(), "elements nested deeper than " + std::to_string(DocumentLoader::kMaxDepth) +
                                                 " levels; the deeper ones are left out");
                break;
            }
            std::string childTag = child.name();
            if (auto colon = childTag.rfind(':'); colon != std::string::npos) childTag = childTag.substr(colon + 1);
            // A Style child becomes a sheet on the element around it and never reaches the
            // factories.
            if (childTag == "Style") {
                AttachStyle(child, *e);
                continue;
            }
            e->Add(Build(child, depth + 1));
        }
        return e;
    }

    void Apply(const pugi::xml_node& node, Element& e) {
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string name = a.name();
            const std::string value = a.value();
            if (name == "name") {
                e.SetName(value);
            } else if (name == "class") {
                std::istringstream words(value);
                for (std::string cls; words >> cls;) e.AddClass(cls);
            } else if (name == "style") {
                // What SetFromText returns is reported at once as errors; the skipped features
                // only gather for the single warning in Parse and stay out of the returned errors.
                std::vector<std::string> skipped;
                for (const auto& err : e.Style().SetFromText(value, &skipped)) Report(node.offset_debug(), "style: " + err);
                for (auto& feature : skipped) {
                    const bool known = std::any_of(unsupported.begin(), unsupported.end(),
                                                   [&](const auto& f) { return f.first == feature; });
                    if (!known) unsupported.emplace_back(std::move(feature), LineOf(node.offset_debug()));
                }
            } else if (name == "text") {
                if (auto* label = dynamic_cast<Label*>(&e)) label->SetText(value);
                else Report(node.offset_debug(), "text on an element that shows none");
            } else if (name == "picking-mode") {
                if (value == "ignore" || value == "Ignore") e.SetPickingMode(PickingMode::Ignore);
                else if (value == "position" || value == "Position") e.SetPickingMode(PickingMode::Position);
                else Report(node.offset_debug(), "bad picking-mode \"" + value + "\"");
            } else if (name == "enabled") {
                // Only the exact word false disables; "False" or "0" leaves the element enabled.
                e.SetEnabled(value != "false");
            } else if (name == "src") {
                if (auto* image = dynamic_cast<Image*>(&e)) image->SetSource(BackgroundImage::FromPath(Resolve(value)));
            } else if (auto custom = AttributeHandlers().find(name); custom != AttributeHandlers().end()) {
                custom->second(e, value);
            } else if (name.rfind("xmlns", 0) == 0) {
                // namespace declarations carry nothing for us
            } else {
                Report(node.offset_debug(), "unknown attribute \"" + name + "\"");
            }
        }
    }
};

}  // namespace

LoadedDocument DocumentLoader::Parse(std::string_view xml, const std::string& fileName, const std::string& baseDir) {
    Loader loader{engine::text::LineIndex(xml), fileName, baseDir, {}, {}};
    pugi::xml_document doc;
    const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size());
    if (!result) {
        // What was read before the error stays in the document and is used.
        loader.Report(result.offset, std::string("XML error: ") + result.description() + "; the rest is left out");
    }
    LoadedDocument out;
    const pugi::xml_node top = doc.document_element();
    // Empty text has no element at all: pugixml reports that as an error, and the null node leads
    // to a plain root, so callers still get one.
    if (!top) {
        out.root = std::make_unique<Element>();
    } else {
        out.root = loader.Build(top, 0);
    }
    if (!loader.unsupported.empty()) {
        std::string list;
        for (const auto& [feature, line] : loader.unsupported)
            list += (list.empty() ? "" : ", ") + feature + " (line " + std::to_string(line) + ")";
        engine::Log::Warning("Layout " + fileName + ": skipped what the toolkit does not support in style attributes: " + list);
    }
    out.errors = std::move(loader.errors);
    return out;
}

LoadedDocument DocumentLoader::LoadFile(const std::string& path) {
    // Binary mode keeps line endings untranslated, so parser offsets match the file's bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Layout " + path + ": cannot be read");
        LoadedDocument out;
        out.root = std::make_unique<Element>();
        out.errors.push_back(path + ":0: cannot be read");
        return out;
    }
    std::ostringstream os;
    os << in.rdbuf();
    const std::string text = os.str();
    // "ui/menu/main.xml" gives the base "ui/menu"; a bare "main.xml" gives an empty one, with
    // which Resolve returns paths unchanged.
    const auto slash = path.rfind('/');
    return Parse(text, path, slash == std::string::npos ? "" : path.substr(0, slash));
}

// A later registration under the same name replaces the earlier one.
void DocumentLoader::RegisterAttribute(const std::string& name, AttributeHandler handler) {
    AttributeHandlers()[name] = std::move(handler);
}

// Also replaces built-in types: registering "Button" changes what later documents get for that
// tag. The tag must be given without a prefix, as Build strips it before the lookup.
void DocumentLoader::RegisterType(const std::string& tag, std::function<std::unique_ptr<Element>()> factory) {
    Factories()[tag] = std::move(factory);
}

}  // namespace engine::ui

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/StyleProperty.h"

namespace engine::ui {

class Element;

enum PseudoState : std::uint8_t { kPseudoHover = 1, kPseudoActive = 2, kPseudoDisabled = 4 };

// One compound selector: `Button.big#ok:hover` (every part optional; `*` matches anything).
struct SimpleSelector {
    std::string type;
    std::string name;
    std::vector<std::string> classes;
    std::uint8_t pseudo = 0;
};

enum class Combinator : std::uint8_t { Descendant, Child };

// Compounds from left to right; combinators[i] joins compounds[i] and compounds[i + 1].
struct Selector {
    std::vector<SimpleSelector> compounds;
    std::vector<Combinator> combinators;
    int specificity = 0;   // ids * 10000 + (classes + pseudo) * 100 + types
};

struct StyleRule {
    std::vector<Selector> selectors;
    std::vector<Declaration> declarations;
    int line = 0;
};

// A parsed CSS-subset style sheet. A sheet that fails to parse in places keeps every rule that
// did parse; each problem is logged with the file name and line.
class StyleSheet {
public:
    static std::shared_ptr<StyleSheet> Parse(std::string_view text, std::string fileName = "<inline>");
    // Reads and parses a file; an unreadable file gives an empty sheet and a logged error.
    static std::shared_ptr<StyleSheet> Load(const std::string& path);

    const std::vector<StyleRule>& Rules() const { return rules_; }
    const std::string& FileName() const { return fileName_; }
    // "file:line: message" for every problem found while parsing.
    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::string fileName_;
    std::vector<StyleRule> rules_;
    std::vector<std::string> errors_;
};

// Parses one selector such as `#main .tab > Button:hover`; empty on a syntax error.
std::optional<Selector> ParseSelector(std::string_view text);
// True when `selector` matches `element` (descendant and child combinators, pseudo states).
bool Matches(const Selector& selector, const Element& element);

}  // namespace engine::ui

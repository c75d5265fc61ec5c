#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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
    std::vector<Declaration> declarations;   // normal declarations
    std::vector<Declaration> important;      // `!important` ones: above every normal declaration
    int line = 0;
};

// One selector of one rule: rules[rule].selectors[selector].
struct RuleSelector {
    std::uint32_t rule = 0;
    std::uint32_t selector = 0;
};

// A parsed CSS-subset style sheet, read with CSS's error recovery: a sheet that is broken in
// places keeps every rule that did parse, and each problem is logged with the file name and
// line. What CSS has and the toolkit does not support (at-rules, `inherit`, `hsl()`, ...) is
// skipped and named in one warning per sheet.
class StyleSheet {
public:
    static std::shared_ptr<StyleSheet> Parse(std::string_view text, std::string fileName = "<inline>");
    // Reads and parses a file; an unreadable file gives an empty sheet and a logged error.
    static std::shared_ptr<StyleSheet> Load(const std::string& path);

    const std::vector<StyleRule>& Rules() const { return rules_; }
    const std::string& FileName() const { return fileName_; }
    // "file:line: message" for every problem found while parsing.
    const std::vector<std::string>& Errors() const { return errors_; }
    // Each unsupported feature met, once, with where it was first met: "@media (line 3)".
    const std::vector<std::string>& Unsupported() const { return unsupported_; }

    // Every selector whose rightmost compound could match `element`: those keyed by its name,
    // by one of its classes or by its type, and those with none of these (a small sheet gives
    // all of its selectors). Each selector comes at most once; the rest cannot match the
    // element. The list lives in the sheet or in `scratch`, until either changes.
    std::span<const RuleSelector> Candidates(const Element& element, std::vector<RuleSelector>& scratch) const;

private:
    void Index(std::uint32_t rule);

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Buckets = std::unordered_map<std::string, std::vector<RuleSelector>, Hash, std::equal_to<>>;

    std::string fileName_;
    std::vector<StyleRule> rules_;
    std::vector<std::string> errors_;
    std::vector<std::string> unsupported_;
    // Selectors by the most telling part of their rightmost compound: its name, else one of its
    // classes, else its type; universal_ holds the rest.
    Buckets byName_, byClass_, byType_;
    std::vector<RuleSelector> universal_;
    std::vector<RuleSelector> all_;   // in rule order
    static constexpr std::size_t kScannedWhole = 48;
};

// Parses one selector such as `#main .tab > Button:hover`; empty on a syntax error or a
// selector the toolkit does not support.
std::optional<Selector> ParseSelector(std::string_view text);
// True when `selector` matches `element` (descendant and child combinators, pseudo states).
bool Matches(const Selector& selector, const Element& element);

}  // namespace engine::ui

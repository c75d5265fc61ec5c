/*
 * Turns style sheet text into rules and answers which of their selectors match an element. Parse
 * takes rules one at a time from the reader, reads each prelude into selectors and each block into
 * declarations, stores the rule and then indexes it. The index holds positions into the rule list,
 * so a rule has to be stored before it is indexed. Candidates uses the index to narrow what is
 * worth testing, and Matches decides on each selector, from its rightmost compound outwards.
 * Syntax errors are logged as they are met, while unsupported features are gathered by name for
 * one warning at the end.
 */
#include "engine/ui/StyleSheet.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/text/LineIndex.h"
#include "engine/ui/Element.h"
#include "engine/ui/css/Parser.h"
#include "engine/ui/css/Values.h"

namespace engine::ui {
namespace {

using css::ComponentSpan;
using css::ComponentValue;
using css::TokenType;

// An empty part sets no condition, so the compound read from `*` matches every element. All the
// pseudo bits asked for must be present: `:hover:active` is mask 3, and an element that is only
// hovered gives 3 & 1 = 1, which is not 3.
bool MatchesCompound(const SimpleSelector& sel, const Element& e) {
    if (!sel.type.empty() && sel.type != e.TypeName()) return false;
    if (!sel.name.empty() && sel.name != e.Name()) return false;
    for (const auto& c : sel.classes)
        if (!e.HasClass(c)) return false;
    if (sel.pseudo && (e.PseudoStates() & sel.pseudo) != sel.pseudo) return false;
    return true;
}

// FailsHere rules out only the element tried, so a descendant search may go on to the next
// ancestor.
enum class MatchResult { Matches, FailsHere, FailsAbove };

// Matches compounds[0..index] ending at `e`, right to left over the ancestors. FailsAbove means
// the compounds left of `index` match at no ancestor of `e`, so an outer descendant search
// need not climb further: without that cut, selectors with many descendant steps cost
// exponential time on deep trees.
MatchResult MatchFrom(const Selector& s, int index, const Element& e) {
    if (!MatchesCompound(s.compounds[static_cast<std::size_t>(index)], e)) return MatchResult::FailsHere;
    if (index == 0) return MatchResult::Matches;
    const Combinator comb = s.combinators[static_cast<std::size_t>(index - 1)];
    for (const Element* p = e.Parent(); p; p = p->Parent()) {
        // A child combinator takes the direct parent's result whatever it is; a descendant one
        // climbs on while the result is FailsHere. For `A > B C`, a B whose parent is not an A
        // returns FailsHere, so the search from C still tries the B's further up.
        const MatchResult r = MatchFrom(s, index - 1, *p);
        if (comb == Combinator::Child || r != MatchResult::FailsHere) return r;
    }
    // Also reached when `e` has no parent but compounds remain. Elements higher up have fewer
    // ancestors still, so the failure holds for them too.
    return MatchResult::FailsAbove;
}

// A selector read from a rule's prelude, or why not: `unsupported` names a feature of CSS
// selectors the toolkit lacks; otherwise an empty result is a syntax error.
struct SelectorRead {
    std::optional<Selector> selector;
    std::string unsupported;
};

// Reads the compound at `i` (type or `*`, then #name, .class and :pseudo parts with nothing
// between them), advancing `i` past it.
std::optional<SimpleSelector> ReadCompound(ComponentSpan c, std::size_t& i, std::string& unsupported) {
    SimpleSelector out;
    bool any = false;
    if (i < c.size() && c[i].Is(TokenType::Ident)) {
        out.type = c[i++].token.text;   // element types keep their case, as XML's do
        any = true;
    } else if (i < c.size() && c[i].IsDelim('*')) {
        ++i;
        any = true;
    }
    // Checked after the type so that `ns|Button`, `*|Button` and `|Button` are all caught here.
    if (i < c.size() && c[i].IsDelim('|')) {
        unsupported = "namespaced selectors";
        return std::nullopt;
    }
    while (i < c.size()) {
        const ComponentValue& v = c[i];
        // A compound holds one name, so a second one, as in `#a#b`, is refused as a syntax error.
        if (v.Is(TokenType::Hash)) {
            // `#1a` is not an identifier, so not a name selector.
            if (!v.token.idHash || !out.name.empty()) return std::nullopt;
            out.name = v.token.text;
            ++i;
        } else if (v.IsDelim('.')) {
            if (i + 1 >= c.size() || !c[i + 1].Is(TokenType::Ident)) return std::nullopt;
            out.classes.push_back(c[i + 1].token.text);
            i += 2;
        } else if (v.Is(TokenType::Colon)) {
            if (i + 1 >= c.size()) return std::nullopt;
            const ComponentValue& p = c[i + 1];
            if (p.Is(TokenType::Colon)) {
                unsupported = "pseudo-elements";
                return std::nullopt;
            }
            if (p.Is(TokenType::Function)) {
                unsupported = ":" + css::AsciiLower(p.token.text) + "()";
                return std::nullopt;
            }
            if (!p.Is(TokenType::Ident)) return std::nullopt;
            const std::string name = css::AsciiLower(p.token.text);
            if (name == "hover") out.pseudo |= kPseudoHover;
            else if (name == "active") out.pseudo |= kPseudoActive;
            else if (name == "disabled") out.pseudo |= kPseudoDisabled;
            else {
                unsupported = ":" + name;
                return std::nullopt;
            }
            i += 2;
        } else if (v.Is(TokenType::OpenSquare)) {
            unsupported = "attribute selectors";
            return std::nullopt;
        } else {
            // Whitespace, a combinator or anything else ends the compound; ReadSelector decides
            // whether it may stand there.
            break;
        }
        any = true;
    }
    // Nothing was read, as when a selector starts with `>`; this keeps an empty compound from
    // passing as `*`.
    if (!any) return std::nullopt;
    return out;
}

SelectorRead ReadSelector(ComponentSpan c) {
    SelectorRead result;
    // Without the trim, whitespace at the end would not matter but whitespace at the start would
    // make the first compound empty.
    c = css::TrimWhitespace(c);
    if (c.empty()) return result;
    Selector sel;
    std::size_t i = 0;
    while (true) {
        auto compound = ReadCompound(c, i, result.unsupported);
        if (!compound) return result;
        sel.compounds.push_back(std::move(*compound));
        bool space = false;
        while (i < c.size() && c[i].IsWhitespace()) {
            ++i;
            space = true;
        }
        if (i >= c.size()) break;
        if (c[i].IsDelim('>')) {
            sel.combinators.push_back(Combinator::Child);
            ++i;
            while (i < c.size() && c[i].IsWhitespace()) ++i;
            // A `>` with nothing after it is a syntax error.
            if (i >= c.size()) return result;
        } else if (c[i].IsDelim('+') || c[i].IsDelim('~')) {
            result.unsupported = "sibling combinators";
            return result;
        } else if (space) {
            // Whitespace counts as a combinator only when no `>` follows it, so `A > B` gives one
            // Child and no Descendant. This keeps combinators one shorter than compounds, which
            // MatchFrom relies on when it reads index - 1.
            sel.combinators.push_back(Combinator::Descendant);
        } else {
            // Two compounds touch with nothing between them, as in `.a*`.
            return result;
        }
    }
    int ids = 0, classes = 0, types = 0;
    for (const auto& comp : sel.compounds) {
        ids += comp.name.empty() ? 0 : 1;
        classes += static_cast<int>(comp.classes.size());
        // Walks the bits 1, 2 and 4 of PseudoState; a new state with a higher bit needs a higher
        // bound here. A repeated `:hover` sets the same bit and counts once, whereas a repeated
        // class counts each time.
        for (std::uint8_t bit = 1; bit < 8; bit <<= 1) classes += (comp.pseudo & bit) ? 1 : 0;
        types += comp.type.empty() ? 0 : 1;
    }
    // `#main .tab > Button:hover` has one name, one class plus one pseudo state, and one type:
    // 10000 + 200 + 1 = 10201.
    sel.specificity = ids * 10000 + classes * 100 + types;
    result.selector = std::move(sel);
    return result;
}

// Cuts the text out by token offsets, so `source` must be the text the components were read from.
std::string_view TextOf(ComponentSpan c, std::string_view source) {
    c = css::TrimWhitespace(c);
    if (c.empty()) return {};
    return source.substr(c.front().token.begin, c.back().end - c.front().token.begin);
}

}  // namespace

// Takes a single selector: a list such as `A, B` gives an empty result, since commas are split
// only in Parse.
std::optional<Selector> ParseSelector(std::string_view text) {
    const css::Components components = css::ReadComponents(text);
    return ReadSelector(components).selector;
}

bool Matches(const Selector& selector, const Element& element) {
    // Also keeps the start index below from becoming -1.
    if (selector.compounds.empty()) return false;
    return MatchFrom(selector, static_cast<int>(selector.compounds.size()) - 1, element) == MatchResult::Matches;
}

void StyleSheet::Index(std::uint32_t rule) {
    const auto& selectors = rules_[rule].selectors;
    for (std::uint32_t s = 0; s < selectors.size(); ++s) {
        // ReadSelector returns no selector without a compound, so back() is valid. Each selector
        // goes into one bucket only, under a part the element must have: `.panel Button.big.ok` is
        // filed under `ok`, and a bare `:hover` under universal_.
        const SimpleSelector& key = selectors[s].compounds.back();
        const RuleSelector ref{rule, s};
        all_.push_back(ref);
        if (!key.name.empty()) byName_[key.name].push_back(ref);
        else if (!key.classes.empty()) byClass_[key.classes.back()].push_back(ref);
        else if (!key.type.empty()) byType_[key.type].push_back(ref);
        else universal_.push_back(ref);
    }
}

std::span<const RuleSelector> StyleSheet::Candidates(const Element& element, std::vector<RuleSelector>& out) const {
    // Trying a few selectors costs less than looking up the element's name, classes and type.
    if (all_.size() <= kScannedWhole) return all_;
    // The caller reuses the list between calls. The result is grouped by bucket rather than in
    // rule order, so the cascade has to sort its matches.
    out.clear();
    auto add = [&](const Buckets& buckets, std::string_view key) {
        const auto it = buckets.find(key);
        if (it != buckets.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    };
    if (!byName_.empty() && !element.Name().empty()) add(byName_, element.Name());
    // An element's classes are distinct, and a selector sits under one class only.
    if (!byClass_.empty())
        for (const std::string& cls : element.Classes()) add(byClass_, cls);
    if (!byType_.empty()) add(byType_, element.TypeName());
    out.insert(out.end(), universal_.begin(), universal_.end());
    return out;
}

std::shared_ptr<StyleSheet> StyleSheet::Parse(std::string_view source, std::string fileName) {
    auto sheet = std::make_shared<StyleSheet>();
    sheet->fileName_ = std::move(fileName);
    const engine::text::LineIndex lines(source);
    auto report = [&](std::size_t offset, const std::string& message) {
        std::ostringstream os;
        os << sheet->fileName_ << ":" << lines.LineOf(offset) << ": " << message;
        sheet->errors_.push_back(os.str());
        engine::Log::Error("Style sheet " + os.str());
    };
    // Unsupported features by name: where each was first met and how often.
    struct Note {
        std::size_t order;
        int line;
        int count;
    };
    std::map<std::string, Note> notes;
    auto note = [&](std::size_t offset, const std::string& feature) {
        // The size is read before the insertion, so features are numbered 0, 1, 2 as they are
        // first met. For a known feature try_emplace changes nothing, which keeps its first line;
        // the count starts at 0 because the next statement adds this meeting.
        auto [it, added] = notes.try_emplace(feature, Note{notes.size(), lines.LineOf(offset), 0});
        ++it->second.count;
    };
    DeclarationSink sink;
    sink.error = report;
    sink.unsupported = note;

    css::RuleReader reader(source);
    css::Rule rule;
    while (reader.Next(rule)) {
        // Only reported: the rule goes on through the steps below like a closed one.
        if (rule.hasBlock && !rule.block.closed) report(rule.block.token.begin, "block not closed; closed at the end of the sheet");
        if (rule.atRule) {
            // The at-rule is skipped whole, with any rules inside its block.
            note(rule.begin, "@" + css::AsciiLower(rule.atName));
            continue;
        }
        if (!rule.hasBlock) {
            report(rule.begin, "rule without a block");
            continue;
        }
        StyleRule out;
        out.line = lines.LineOf(rule.begin);
        bool ok = true;
        for (ComponentSpan part : css::SplitCommas(rule.prelude)) {
            SelectorRead read = ReadSelector(part);
            if (!read.selector) {
                if (read.unsupported.empty()) report(rule.begin, "bad selector \"" + std::string(TextOf(rule.prelude, source)) + "\"; rule skipped");
                else note(rule.begin, read.unsupported);
                // One bad selector drops the whole rule, including the selectors already read, and
                // the rest of the list is not looked at.
                ok = false;
                break;
            }
            out.selectors.push_back(std::move(*read.selector));
        }
        if (!ok) continue;
        // The sink is shared by all rules but points into this rule's own lists, so it is set
        // again each time, and the lists are filled before `out` is moved away.
        sink.normal = &out.declarations;
        sink.important = &out.important;
        ReadDeclarations(rule.block.children, source, sink);
        sheet->rules_.push_back(std::move(out));
        sheet->Index(static_cast<std::uint32_t>(sheet->rules_.size() - 1));
    }

    if (!notes.empty()) {
        std::vector<std::pair<const std::string*, const Note*>> ordered(notes.size());
        for (const auto& [feature, n] : notes) ordered[n.order] = {&feature, &n};
        std::string list;
        for (const auto& [feature, n] : ordered) {
            std::string item = *feature + " (line " + std::to_string(n->line);
            if (n->count > 1) item += ", " + std::to_string(n->count) + " times";
            item += ")";
            sheet->unsupported_.push_back(*feature + " (line " + std::to_string(n->line) + ")");
            list += (list.empty() ? "" : ", ") + item;
        }
        engine::Log::Warning("Style sheet " + sheet->fileName_ + ": skipped what the toolkit does not support: " + list);
    }
    return sheet;
}

std::shared_ptr<StyleSheet> StyleSheet::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Error("Style sheet " + path + ": cannot be read");
        auto sheet = Parse("", path);
        sheet->errors_.push_back(path + ":0: cannot be read");
        return sheet;
    }
    std::ostringstream os;
    os << in.rdbuf();
    return Parse(os.str(), path);
}

}  // namespace engine::ui

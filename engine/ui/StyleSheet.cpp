#include "engine/ui/StyleSheet.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/text/LineIndex.h"
#include "engine/ui/Element.h"

namespace engine::ui {
namespace {

bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || (c & 0x80); }

std::optional<SimpleSelector> ParseCompound(std::string_view s) {
    SimpleSelector out;
    std::size_t i = 0;
    auto ident = [&]() {
        std::size_t start = i;
        while (i < s.size() && IsIdentChar(s[i])) ++i;
        return std::string(s.substr(start, i - start));
    };
    if (i < s.size() && s[i] == '*') {
        ++i;
    } else if (i < s.size() && IsIdentChar(s[i])) {
        out.type = ident();
    }
    while (i < s.size()) {
        char c = s[i++];
        std::string id = ident();
        if (id.empty()) return std::nullopt;
        if (c == '.') out.classes.push_back(id);
        else if (c == '#') {
            if (!out.name.empty()) return std::nullopt;
            out.name = id;
        } else if (c == ':') {
            if (id == "hover") out.pseudo |= kPseudoHover;
            else if (id == "active") out.pseudo |= kPseudoActive;
            else if (id == "disabled") out.pseudo |= kPseudoDisabled;
            else return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (out.type.empty() && out.name.empty() && out.classes.empty() && out.pseudo == 0 && s != "*") return std::nullopt;
    return out;
}

bool MatchesCompound(const SimpleSelector& sel, const Element& e) {
    if (!sel.type.empty() && sel.type != e.TypeName()) return false;
    if (!sel.name.empty() && sel.name != e.Name()) return false;
    for (const auto& c : sel.classes)
        if (!e.HasClass(c)) return false;
    if (sel.pseudo && (e.PseudoStates() & sel.pseudo) != sel.pseudo) return false;
    return true;
}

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
        const MatchResult r = MatchFrom(s, index - 1, *p);
        if (comb == Combinator::Child || r != MatchResult::FailsHere) return r;
    }
    return MatchResult::FailsAbove;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Blanks out /* comments */, keeping offsets (and so line numbers) intact.
std::string StripComments(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '/' && out[i + 1] == '*') {
            std::size_t end = out.find("*/", i + 2);
            std::size_t stop = end == std::string::npos ? out.size() : end + 2;
            for (std::size_t j = i; j < stop; ++j)
                if (out[j] != '\n') out[j] = ' ';
            i = stop - 1;
        }
    }
    return out;
}

}  // namespace

std::optional<Selector> ParseSelector(std::string_view text) {
    Selector sel;
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    std::size_t i = 0;
    bool pendingChild = false;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i >= text.size()) break;
        if (text[i] == '>') {
            if (sel.compounds.empty() || pendingChild) return std::nullopt;
            pendingChild = true;
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '>') ++i;
        auto compound = ParseCompound(text.substr(start, i - start));
        if (!compound) return std::nullopt;
        if (!sel.compounds.empty()) sel.combinators.push_back(pendingChild ? Combinator::Child : Combinator::Descendant);
        pendingChild = false;
        sel.compounds.push_back(std::move(*compound));
    }
    if (sel.compounds.empty() || pendingChild) return std::nullopt;
    int ids = 0, classes = 0, types = 0;
    for (const auto& c : sel.compounds) {
        ids += c.name.empty() ? 0 : 1;
        classes += static_cast<int>(c.classes.size());
        for (std::uint8_t bit = 1; bit < 8; bit <<= 1) classes += (c.pseudo & bit) ? 1 : 0;
        types += c.type.empty() ? 0 : 1;
    }
    sel.specificity = ids * 10000 + classes * 100 + types;
    return sel;
}

bool Matches(const Selector& selector, const Element& element) {
    if (selector.compounds.empty()) return false;
    return MatchFrom(selector, static_cast<int>(selector.compounds.size()) - 1, element) == MatchResult::Matches;
}

std::shared_ptr<StyleSheet> StyleSheet::Parse(std::string_view source, std::string fileName) {
    auto sheet = std::make_shared<StyleSheet>();
    sheet->fileName_ = std::move(fileName);
    const std::string text = StripComments(source);
    const engine::text::LineIndex lines(text);
    auto report = [&](std::size_t offset, const std::string& message) {
        std::ostringstream os;
        os << sheet->fileName_ << ":" << lines.LineOf(offset) << ": " << message;
        sheet->errors_.push_back(os.str());
        engine::Log::Error("Style sheet " + os.str());
    };
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find('{', i);
        if (open == std::string::npos) {
            // Reported where the stray text starts, not where the last rule ended.
            const std::size_t stray = text.find_first_not_of(" \t\r\n\f\v", i);
            if (stray != std::string::npos) report(stray, "rule without a block");
            break;
        }
        std::size_t close = text.find('}', open);
        std::size_t nextOpen = text.find('{', open + 1);
        if (close == std::string::npos || (nextOpen != std::string::npos && nextOpen < close)) {
            // An unclosed block: give up on this rule and resume after the next '}' (or stop).
            report(open, "block not closed");
            if (close == std::string::npos) break;
            i = close + 1;
            continue;
        }
        const std::string_view selectorText = Trim(std::string_view(text).substr(i, open - i));
        const std::size_t selectorOffset = i + (selectorText.empty() ? 0 : std::string_view(text).substr(i).find(selectorText.front()));
        StyleRule rule;
        rule.line = lines.LineOf(selectorOffset);
        bool selectorsOk = true;
        std::size_t start = 0;
        while (start <= selectorText.size()) {
            std::size_t comma = selectorText.find(',', start);
            if (comma == std::string_view::npos) comma = selectorText.size();
            auto sel = ParseSelector(selectorText.substr(start, comma - start));
            if (!sel) {
                selectorsOk = false;
                break;
            }
            rule.selectors.push_back(std::move(*sel));
            start = comma + 1;
        }
        if (!selectorsOk) {
            report(selectorOffset, "bad selector \"" + std::string(selectorText) + "\"; rule skipped");
            i = close + 1;
            continue;
        }
        // Declarations, each checked on its own so one bad value loses only itself.
        std::size_t d = open + 1;
        while (d < close) {
            // Searched within the block only: a block without ';' must not scan the rest of the file.
            std::size_t semi = std::string_view(text).substr(d, close - d).find(';');
            semi = semi == std::string_view::npos ? close : d + semi;
            std::string_view decl = Trim(std::string_view(text).substr(d, semi - d));
            const std::size_t declOffset = d + (decl.empty() ? 0 : std::string_view(text).substr(d).find(decl.front()));
            d = semi + 1;
            if (decl.empty()) continue;
            std::size_t colon = decl.find(':');
            if (colon == std::string_view::npos) {
                report(declOffset, "declaration without ':' \"" + std::string(decl) + "\"");
                continue;
            }
            std::string error;
            if (!ParseDeclaration(decl.substr(0, colon), decl.substr(colon + 1), rule.declarations, error))
                report(declOffset, error);
        }
        sheet->rules_.push_back(std::move(rule));
        i = close + 1;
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

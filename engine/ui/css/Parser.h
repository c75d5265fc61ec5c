#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/css/Tokenizer.h"

// The rules and declarations of CSS Syntax 3 with its error recovery: an at-rule is taken whole
// with its block, a block left open at the end of the input is closed there, and nested braces,
// brackets and parentheses always match up, so one broken part never swallows the next rule.
namespace engine::ui::css {

// A token, a function with its arguments, or a {}, [] or () block with its contents.
struct ComponentValue {
    Token token;                            // for a function its Function token, for a block the opener
    std::vector<ComponentValue> children;   // a function's arguments or a block's contents
    std::size_t end = 0;                    // source offset past the value, closer included
    bool closed = true;                     // false when the end of the input closed it
    bool tooDeep = false;                   // nested past kMaxNesting: its contents were skipped

    bool Is(TokenType type) const { return token.type == type; }
    bool IsDelim(char c) const { return token.type == TokenType::Delim && token.text.size() == 1 && token.text[0] == c; }
    bool IsBlock() const;
    bool IsWhitespace() const { return token.type == TokenType::Whitespace; }
};

using Components = std::vector<ComponentValue>;
using ComponentSpan = std::span<const ComponentValue>;

// Blocks and functions nested deeper than this keep no contents (nothing the toolkit reads
// comes close); their brackets are still matched so the rest of the sheet reads right.
inline constexpr int kMaxNesting = 32;

// One top-level rule of a sheet: a qualified rule (prelude and {} block) or an at-rule.
struct Rule {
    bool atRule = false;
    std::string atName;                 // without the '@'
    Components prelude;
    bool hasBlock = false;
    ComponentValue block;               // the {} block, when hasBlock
    std::size_t begin = 0;              // offset of the rule's first token
    bool promptEnd = false;             // a qualified rule's prelude ran to the end of the input
};

// Reads a style sheet's top-level rules one at a time.
class RuleReader {
public:
    explicit RuleReader(std::string_view source) : tokens_(source) { Advance(); }
    // The next rule; false at the end of the sheet.
    bool Next(Rule& out);

private:
    void Advance() { current_ = tokens_.Next(); }
    ComponentValue ConsumeComponent(int depth);
    Tokenizer tokens_;
    Token current_;
    friend Components ReadComponents(std::string_view source);
};

// Every component value of `source` (an inline style attribute, a declaration's value).
Components ReadComponents(std::string_view source);

// One item of a declaration list.
struct DeclarationItem {
    enum class Kind { Declaration, AtRule, NestedRule, Junk } kind = Kind::Declaration;
    std::string name;           // the property as written; the at-rule's name
    ComponentSpan value;        // without surrounding whitespace and without `!important`
    bool important = false;
    bool hasColon = false;      // Junk: whether a ':' followed the name
    std::size_t begin = 0;      // offset of the item's first token
    std::size_t valueBegin = 0; // source span of `value` (empty when it is empty)
    std::size_t valueEnd = 0;
};

// Splits the contents of a {} block (or an inline style) into declarations, at-rules and
// nested rules, as CSS's "consume a block's contents" does. The items refer into `contents`.
std::vector<DeclarationItem> ReadDeclarationList(ComponentSpan contents);

// `span` without leading and trailing whitespace.
ComponentSpan TrimWhitespace(ComponentSpan span);

}  // namespace engine::ui::css

/*
 * Groups the flat token stream into nested component values, and those into rules and
 * declarations. RuleReader keeps one token of lookahead in current_, which ConsumeComponent takes
 * and replaces. ReadDeclarationList works on values that are already grouped, so a ';' inside
 * brackets cannot split a declaration. Its items hold spans into those values, which must outlive
 * them.
 */
#include "engine/ui/css/Parser.h"

namespace engine::ui::css {
namespace {

TokenType CloserOf(TokenType open) {
    switch (open) {
        case TokenType::OpenCurly: return TokenType::CloseCurly;
        case TokenType::OpenSquare: return TokenType::CloseSquare;
        default: return TokenType::CloseParen;   // ( and functions
    }
}

// A Function token already includes its '(', so it needs a closer just as a bare parenthesis does.
bool Opens(TokenType t) {
    return t == TokenType::OpenCurly || t == TokenType::OpenSquare || t == TokenType::OpenParen || t == TokenType::Function;
}

}  // namespace

bool ComponentValue::IsBlock() const {
    return token.type == TokenType::OpenCurly || token.type == TokenType::OpenSquare || token.type == TokenType::OpenParen;
}

ComponentValue RuleReader::ConsumeComponent(int depth) {
    ComponentValue v;
    // The move leaves current_ unspecified, so Advance has to refill it before it is read again.
    v.token = std::move(current_);
    Advance();
    v.end = v.token.end;
    // A closer that matches nothing open also leaves here, as a plain value.
    if (!Opens(v.token.type)) return v;
    const TokenType closer = CloserOf(v.token.type);
    if (depth >= kMaxNesting) {
        // Too deep to keep: match the brackets without recursing, keeping nothing.
        v.tooDeep = true;
        // The open brackets are kept on the heap, so deep input does not use up the call stack. A
        // closer that does not match the innermost bracket is skipped: in `([)])` the first ')' is
        // passed over because ']' is expected.
        std::vector<TokenType> expected{closer};
        while (!expected.empty()) {
            if (current_.type == TokenType::End) {
                v.closed = false;
                return v;
            }
            if (current_.type == expected.back()) expected.pop_back();
            else if (Opens(current_.type)) expected.push_back(CloserOf(current_.type));
            v.end = current_.end;
            Advance();
        }
        return v;
    }
    while (true) {
        if (current_.type == TokenType::End) {
            v.closed = false;
            return v;
        }
        // Only the block's own closer ends it; in `(])` the ']' becomes a child.
        if (current_.type == closer) {
            v.end = current_.end;
            Advance();
            return v;
        }
        // The outermost value has depth 0, so depths 0 to 31 keep their contents and a bracket at
        // depth 32 takes the path above.
        v.children.push_back(ConsumeComponent(depth + 1));
        v.end = v.children.back().end;
    }
}

bool RuleReader::Next(Rule& out) {
    out = Rule{};
    // The `<!--` and `-->` tokens are dropped only between rules; inside a prelude they stay as
    // components.
    while (current_.type == TokenType::Whitespace || current_.type == TokenType::CDO || current_.type == TokenType::CDC)
        Advance();
    if (current_.type == TokenType::End) return false;
    out.begin = current_.begin;
    if (current_.type == TokenType::AtKeyword) {
        out.atRule = true;
        out.atName = current_.text;
        Advance();
        // An at-rule ends at its ';' or after its {} block, whatever that block holds.
        while (current_.type != TokenType::End) {
            if (current_.type == TokenType::Semicolon) {
                Advance();
                return true;
            }
            if (current_.type == TokenType::OpenCurly) {
                out.hasBlock = true;
                out.block = ConsumeComponent(0);
                return true;
            }
            out.prelude.push_back(ConsumeComponent(0));
        }
        return true;
    }
    while (current_.type != TokenType::End) {
        // A ';' does not end a qualified rule, so `a; b {}` is one rule whose prelude holds the
        // semicolon.
        if (current_.type == TokenType::OpenCurly) {
            out.hasBlock = true;
            out.block = ConsumeComponent(0);
            return true;
        }
        out.prelude.push_back(ConsumeComponent(0));
    }
    // The unfinished rule is still reported; the call after it returns false.
    out.promptEnd = true;
    return true;
}

Components ReadComponents(std::string_view source) {
    RuleReader reader(source);
    Components out;
    while (reader.current_.type != TokenType::End) out.push_back(reader.ConsumeComponent(0));
    return out;
}

ComponentSpan TrimWhitespace(ComponentSpan span) {
    while (!span.empty() && span.front().IsWhitespace()) span = span.subspan(1);
    while (!span.empty() && span.back().IsWhitespace()) span = span.first(span.size() - 1);
    return span;
}

std::vector<DeclarationItem> ReadDeclarationList(ComponentSpan c) {
    std::vector<DeclarationItem> items;
    const std::size_t n = c.size();
    // From `from`, the index of the first ';' or {} block at this level (n when there is none).
    auto stopAt = [&](std::size_t from) {
        while (from < n && !c[from].Is(TokenType::Semicolon) && !c[from].Is(TokenType::OpenCurly)) ++from;
        return from;
    };
    std::size_t i = 0;
    while (i < n) {
        const ComponentValue& first = c[i];
        if (first.IsWhitespace() || first.Is(TokenType::Semicolon)) {
            ++i;
            continue;
        }
        DeclarationItem item;
        item.begin = first.token.begin;
        // The search starts after the first value, so an item that itself begins with a {} block
        // does not stop at that block.
        const std::size_t stop = stopAt(i + 1);
        // Whatever meets a {} block before its ';' is a rule (`a:hover { ... }`, `@media x {
        // ... }`) that ends after the block; anything else ends at the ';'.
        const bool block = stop < n && c[stop].Is(TokenType::OpenCurly);
        const std::size_t next = stop < n ? stop + 1 : n;
        // Never empty, since c[i] is not whitespace, so front() and back() are valid. A closing
        // block is kept in the span, a ';' is not.
        const ComponentSpan whole = TrimWhitespace(c.subspan(i, (block ? stop + 1 : stop) - i));
        item.valueBegin = whole.front().token.begin;
        item.valueEnd = whole.back().end;
        // Tested before `block`, because an at-rule may end in a block too.
        if (first.Is(TokenType::AtKeyword)) {
            item.kind = DeclarationItem::Kind::AtRule;
            item.name = first.token.text;
        } else if (block) {
            item.kind = DeclarationItem::Kind::NestedRule;
        } else if (!first.Is(TokenType::Ident)) {
            item.kind = DeclarationItem::Kind::Junk;
        } else {
            item.name = first.token.text;
            std::size_t k = i + 1;
            while (k < stop && c[k].IsWhitespace()) ++k;
            if (k >= stop || !c[k].Is(TokenType::Colon)) {
                item.kind = DeclarationItem::Kind::Junk;
            } else {
                item.hasColon = true;
                ComponentSpan value = TrimWhitespace(c.subspan(k + 1, stop - (k + 1)));
                // `! important` (any case, spaces allowed) at the very end raises the declaration.
                if (!value.empty() && value.back().Is(TokenType::Ident) &&
                    EqualsIgnoringAsciiCase(value.back().token.text, "important")) {
                    const ComponentSpan before = TrimWhitespace(value.first(value.size() - 1));
                    // Without the '!' a final `important` is an ordinary word and stays in the
                    // value. For `red ! important`, `before` is `red !` and the value becomes
                    // `red`.
                    if (!before.empty() && before.back().IsDelim('!')) {
                        item.important = true;
                        value = TrimWhitespace(before.first(before.size() - 1));
                    }
                }
                item.value = value;
                // An empty value gets an empty range just past the colon: `top:;` at offset 0
                // gives 4 and 4.
                item.valueBegin = item.valueEnd = value.empty() ? c[k].end : value.front().token.begin;
                if (!value.empty()) item.valueEnd = value.back().end;
            }
        }
        i = next;
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace engine::ui::css

#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The tokens of CSS Syntax 3, read as browsers read them: comments are dropped without leaving
// anything (so `Label/**/.a` is `Label.a`), escapes are resolved, numbers follow CSS's own
// grammar (no hexadecimal, no `5.` without digits after the point).
namespace engine::ui::css {

enum class TokenType : std::uint8_t {
    Ident, Function, AtKeyword, Hash, String, BadString, Url, BadUrl, Delim,
    Number, Percentage, Dimension, Whitespace, CDO, CDC,
    Colon, Semicolon, Comma, OpenSquare, CloseSquare, OpenParen, CloseParen, OpenCurly, CloseCurly,
    End,
};

struct Token {
    TokenType type = TokenType::End;
    // Ident, Function (without the parenthesis), AtKeyword and Hash names with escapes resolved;
    // String and Url values; the Delim's character (UTF-8); the unit of a Dimension.
    std::string text;
    double number = 0;         // Number, Percentage (65 for 65%) and Dimension
    bool integer = false;      // the number was written without a point or an exponent
    bool idHash = false;       // a Hash whose name is an identifier (`#a1`, not `#1a`)
    std::size_t begin = 0;     // byte offsets of the token in the source
    std::size_t end = 0;
};

// Reads tokens one by one from a source it does not own (a UTF-8 byte order mark is skipped).
class Tokenizer {
public:
    explicit Tokenizer(std::string_view source);
    // The next token; End (repeatedly) once the source is used up.
    Token Next();

private:
    int Peek(std::size_t ahead = 0) const;
    bool ValidEscape(std::size_t ahead) const;
    bool StartsIdent(std::size_t ahead) const;
    bool StartsNumber(std::size_t ahead) const;
    void AppendEscaped(std::string& out);
    std::string ConsumeName();
    Token ConsumeNumeric(std::size_t begin);
    Token ConsumeIdentLike(std::size_t begin);
    Token ConsumeString(std::size_t begin, char quote);
    Token ConsumeUrl(std::size_t begin);
    std::string ConsumeCodePoint();

    std::string_view s_;
    std::size_t i_ = 0;
};

// ASCII lower case of `s` (CSS's keywords, property, function and unit names ignore ASCII case).
std::string AsciiLower(std::string_view s);
// True when `a` and `b` are equal ignoring ASCII case.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace engine::ui::css

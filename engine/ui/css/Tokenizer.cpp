/*
 * Turns style sheet text into CSS tokens, one for each call to Next. The position i_ is shared by
 * the methods: Next looks at the byte there and picks a Consume method, which moves i_ past the
 * token and records its byte offsets. Peek, ValidEscape and the Starts tests look ahead without
 * moving. Broken input produces BadString, BadUrl or Delim tokens instead of stopping the reader.
 */
#include "engine/ui/css/Tokenizer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/Utf8.h"

namespace engine::ui::css {
namespace {

// Peek returns bytes as 0 to 255, so -1 cannot be mistaken for one, not even for a NUL byte.
constexpr int kEnd = -1;

bool IsNewline(int c) { return c == '\n' || c == '\r' || c == '\f'; }
bool IsWhitespace(int c) { return IsNewline(c) || c == '\t' || c == ' '; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Every byte of a multi-byte UTF-8 sequence is 0x80 or above: non-ASCII code points start
// and continue names.
bool IsNameStart(int c) { return IsLetter(c) || c == '_' || c >= 0x80; }
// Digits and '-' may continue a name but do not start one by themselves; StartsIdent handles the
// leading '-'.
bool IsName(int c) { return IsNameStart(c) || IsDigit(c) || c == '-'; }
// The c >= 0 test keeps kEnd from counting as a control character.
bool IsNonPrintable(int c) { return (c >= 0 && c <= 8) || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F; }

// Expects a code point that UTF-8 can encode; AppendEscaped replaces surrogates and values above
// 0x10FFFF first. As an example, 0xE9 becomes the bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// CSS numbers beyond a float's range are clamped rather than carried as infinities.
double ToNumber(std::string_view repr) {
    double value = 0;
    const auto [ptr, ec] = std::from_chars(repr.data(), repr.data() + repr.size(), value);
    (void)ptr;
    constexpr double kLimit = std::numeric_limits<float>::max();
    // from_chars leaves `value` untouched on a range error, so the sign has to come from the text:
    // -1e999 becomes -kLimit.
    if (ec == std::errc::result_out_of_range) value = (!repr.empty() && repr[0] == '-') ? -kLimit : kLimit;
    if (!std::isfinite(value)) value = 0;
    // A number such as 1e300 fits a double but not a float, so it gets this far without an error.
    if (value > kLimit) value = kLimit;
    if (value < -kLimit) value = -kLimit;
    return value;
}

}  // namespace

Tokenizer::Tokenizer(std::string_view source) : s_(source) {
    // Skips a UTF-8 byte order mark. Offsets still count it, so the first token then begins at 3
    // or later.
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") i_ = 3;
}

int Tokenizer::Peek(std::size_t ahead) const {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and 0xFF would
    // equal kEnd.
    return i_ + ahead < s_.size() ? static_cast<unsigned char>(s_[i_ + ahead]) : kEnd;
}

// A backslash at the very end of the input counts as valid, because kEnd is no newline;
// AppendEscaped turns it into U+FFFD.
bool Tokenizer::ValidEscape(std::size_t ahead) const { return Peek(ahead) == '\\' && !IsNewline(Peek(ahead + 1)); }

bool Tokenizer::StartsIdent(std::size_t ahead) const {
    const int c = Peek(ahead);
    // So `-a` and `--x` start a name, while `-1` does not.
    if (c == '-') return IsNameStart(Peek(ahead + 1)) || Peek(ahead + 1) == '-' || ValidEscape(ahead + 1);
    if (IsNameStart(c)) return true;
    return c == '\\' && ValidEscape(ahead);
}

bool Tokenizer::StartsNumber(std::size_t ahead) const {
    const int c = Peek(ahead);
    // A sign or a dot needs a digit behind it: `+.5` starts a number, `+.` does not.
    if (c == '+' || c == '-') return IsDigit(Peek(ahead + 1)) || (Peek(ahead + 1) == '.' && IsDigit(Peek(ahead + 2)));
    if (c == '.') return IsDigit(Peek(ahead + 1));
    return IsDigit(c);
}

std::string Tokenizer::ConsumeCodePoint() {
    // Needs i_ to be inside the input. The cap keeps a sequence cut off by the end of the input
    // from pushing i_ past it.
    const std::size_t n = std::min(engine::text::Utf8SequenceLength(static_cast<unsigned char>(s_[i_])), s_.size() - i_);
    std::string out(s_.substr(i_, n));
    i_ += n;
    return out;
}

// After the backslash of a valid escape.
void Tokenizer::AppendEscaped(std::string& out) {
    if (Peek() == kEnd) {
        AppendUtf8(out, 0xFFFD);
        return;
    }
    if (IsHexDigit(Peek())) {
        std::uint32_t cp = 0;
        // At most six digits belong to the escape, so `\0000411` is an 'A' followed by a plain
        // '1'.
        for (int k = 0; k < 6 && IsHexDigit(Peek()); ++k) {
            const int c = Peek();
            // Setting bit 0x20 lowers the letter, so 'F' and 'f' both give 15.
            cp = cp * 16 + static_cast<std::uint32_t>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
            ++i_;
        }
        // One whitespace after the digits belongs to the escape and separates it from what
        // follows: `\41 b` reads as "Ab". A CR LF pair counts as one.
        if (Peek() == '\r' && Peek(1) == '\n') i_ += 2;
        else if (IsWhitespace(Peek())) ++i_;
        // Zero, surrogates and values past the Unicode range cannot be kept as characters, so
        // U+FFFD stands in.
        if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
        AppendUtf8(out, cp);
        return;
    }
    // Any other character stands for itself, which lets a name contain characters such as '{'.
    out += ConsumeCodePoint();
}

// Returns the name with its escapes decoded, so `\62 ar` and `bar` compare equal. The text can
// therefore be shorter than the source range of its token.
std::string Tokenizer::ConsumeName() {
    std::string out;
    while (true) {
        const int c = Peek();
        if (IsName(c)) {
            out += static_cast<char>(c);
            ++i_;
        } else if (ValidEscape(0)) {
            ++i_;
            AppendEscaped(out);
        } else {
            return out;
        }
    }
}

Token Tokenizer::ConsumeNumeric(std::size_t begin) {
    Token t;
    // Tells how the number was written, not its value: 1.0 and 1e3 both clear it.
    t.integer = true;
    const std::size_t start = i_;
    if (Peek() == '+' || Peek() == '-') ++i_;
    while (IsDigit(Peek())) ++i_;
    // Without a digit after it the dot is left alone, so `1.` gives the number 1 and then a Delim.
    if (Peek() == '.' && IsDigit(Peek(1))) {
        t.integer = false;
        i_ += 1;
        while (IsDigit(Peek())) ++i_;
    }
    // The lookahead separates exponents from units: `2e3` is 2000, while `2em` is 2 with the unit
    // `em`.
    if ((Peek() == 'e' || Peek() == 'E') &&
        (IsDigit(Peek(1)) || ((Peek(1) == '+' || Peek(1) == '-') && IsDigit(Peek(2))))) {
        t.integer = false;
        i_ += IsDigit(Peek(1)) ? 1 : 2;
        while (IsDigit(Peek())) ++i_;
    }
    std::string_view repr = s_.substr(start, i_ - start);
    if (!repr.empty() && repr[0] == '+') repr.remove_prefix(1);   // from_chars takes no plus sign
    t.number = ToNumber(repr);
    // Comes after the exponent check, so what is left can only be a unit; `10px` gives number 10
    // and text `px`.
    if (StartsIdent(0)) {
        t.type = TokenType::Dimension;
        t.text = ConsumeName();
    } else if (Peek() == '%') {
        ++i_;
        t.type = TokenType::Percentage;
    } else {
        t.type = TokenType::Number;
    }
    t.begin = begin;
    t.end = i_;
    return t;
}

Token Tokenizer::ConsumeIdentLike(std::size_t begin) {
    Token t;
    t.text = ConsumeName();
    t.begin = begin;
    if (Peek() == '(' && EqualsIgnoringAsciiCase(t.text, "url")) {
        ++i_;
        // `url("x")` is a function with a string; `url(x)` a url token.
        std::size_t k = 0;
        while (IsWhitespace(Peek(k)) && IsWhitespace(Peek(k + 1))) ++k;
        const int next = IsWhitespace(Peek(k)) ? Peek(k + 1) : Peek(k);
        if (next == '"' || next == '\'') {
            // k stops on the last whitespace byte before the quote, so a single one remains and
            // comes out as a Whitespace token inside the function.
            i_ += k;
            t.type = TokenType::Function;
            t.end = i_;
            return t;
        }
        return ConsumeUrl(begin);
    }
    if (Peek() == '(') {
        ++i_;
        t.type = TokenType::Function;
    } else {
        t.type = TokenType::Ident;
    }
    t.end = i_;
    return t;
}

Token Tokenizer::ConsumeString(std::size_t begin, char quote) {
    Token t;
    t.type = TokenType::String;
    t.begin = begin;
    while (true) {
        const int c = Peek();
        // The end of the input closes an open string, which stays a normal String token.
        if (c == kEnd) break;
        if (c == quote) {
            ++i_;
            break;
        }
        if (IsNewline(c)) {
            t.type = TokenType::BadString;   // the newline is left for the next token
            break;
        }
        if (c == '\\') {
            // A backslash as the last byte of the input is dropped and adds nothing to the text.
            if (Peek(1) == kEnd) {
                ++i_;
            } else if (IsNewline(Peek(1))) {
                // An escaped newline continues the string on the next line without adding to it;
                // the 3 covers a backslash with CR LF.
                i_ += (Peek(1) == '\r' && Peek(2) == '\n') ? 3 : 2;
            } else {
                ++i_;
                AppendEscaped(t.text);
            }
            continue;
        }
        t.text += static_cast<char>(c);
        ++i_;
    }
    t.end = i_;
    return t;
}

// Starts just after `url(`, so the parenthesis is already consumed.
Token Tokenizer::ConsumeUrl(std::size_t begin) {
    Token t;
    t.type = TokenType::Url;
    t.begin = begin;
    while (IsWhitespace(Peek())) ++i_;
    auto badUrl = [&] {
        // Skips to the closing parenthesis, escapes included.
        while (Peek() != kEnd && Peek() != ')') {
            if (ValidEscape(0)) {
                // Reading the escape as a unit keeps `\)` from ending the skip early.
                ++i_;
                std::string ignored;
                AppendEscaped(ignored);
            } else {
                ++i_;
            }
        }
        if (Peek() == ')') ++i_;
        t.type = TokenType::BadUrl;
        // Drops the part already read, so a BadUrl token carries no half address.
        t.text.clear();
    };
    while (true) {
        const int c = Peek();
        if (c == ')') {
            ++i_;
            break;
        }
        if (c == kEnd) break;
        // Whitespace may only stand before the ')': `url(a )` is fine, `url(a b)` becomes a
        // BadUrl.
        if (IsWhitespace(c)) {
            while (IsWhitespace(Peek())) ++i_;
            if (Peek() == ')') {
                ++i_;
                break;
            }
            if (Peek() == kEnd) break;
            badUrl();
            break;
        }
        if (c == '"' || c == '\'' || c == '(' || IsNonPrintable(c)) {
            badUrl();
            break;
        }
        if (c == '\\') {
            if (!ValidEscape(0)) {
                badUrl();
                break;
            }
            ++i_;
            AppendEscaped(t.text);
            continue;
        }
        t.text += static_cast<char>(c);
        ++i_;
    }
    t.end = i_;
    return t;
}

Token Tokenizer::Next() {
    // Comments are consumed as nothing at all.
    while (Peek() == '/' && Peek(1) == '*') {
        const std::size_t close = s_.find("*/", i_ + 2);
        i_ = close == std::string_view::npos ? s_.size() : close + 2;
    }
    const std::size_t begin = i_;
    auto simple = [&](TokenType type, std::size_t length = 1) {
        Token t;
        t.type = type;
        t.begin = begin;
        i_ += length;
        t.end = i_;
        return t;
    };
    const int c = Peek();
    // With length 0 the position stays put, so further calls keep returning End.
    if (c == kEnd) return simple(TokenType::End, 0);
    if (IsWhitespace(c)) {
        while (IsWhitespace(Peek())) ++i_;
        Token t;
        t.type = TokenType::Whitespace;
        t.begin = begin;
        t.end = i_;
        return t;
    }
    switch (c) {
        case '"':
        case '\'':
            ++i_;
            return ConsumeString(begin, static_cast<char>(c));
        case '#':
            if (IsName(Peek(1)) || ValidEscape(1)) {
                Token t;
                t.type = TokenType::Hash;
                // Must run before i_ moves, as the 1 counts from the '#'. `#fff` could be an id;
                // `#1a` is a hash but not an id.
                t.idHash = StartsIdent(1);
                ++i_;
                t.text = ConsumeName();
                t.begin = begin;
                t.end = i_;
                return t;
            }
            break;
        case '(': return simple(TokenType::OpenParen);
        case ')': return simple(TokenType::CloseParen);
        case '[': return simple(TokenType::OpenSquare);
        case ']': return simple(TokenType::CloseSquare);
        case '{': return simple(TokenType::OpenCurly);
        case '}': return simple(TokenType::CloseCurly);
        case ',': return simple(TokenType::Comma);
        case ':': return simple(TokenType::Colon);
        case ';': return simple(TokenType::Semicolon);
        case '+':
        case '.':
            if (StartsNumber(0)) return ConsumeNumeric(begin);
            break;
        case '-':
            // The order matters: `-->` has to be tested before names, because `--` also starts a
            // name.
            if (StartsNumber(0)) return ConsumeNumeric(begin);
            if (Peek(1) == '-' && Peek(2) == '>') return simple(TokenType::CDC, 3);
            if (StartsIdent(0)) return ConsumeIdentLike(begin);
            break;
        case '<':
            if (Peek(1) == '!' && Peek(2) == '-' && Peek(3) == '-') return simple(TokenType::CDO, 4);
            break;
        case '@':
            // An '@' with no name after it falls through to a Delim.
            if (StartsIdent(1)) {
                Token t;
                t.type = TokenType::AtKeyword;
                ++i_;
                t.text = ConsumeName();
                t.begin = begin;
                t.end = i_;
                return t;
            }
            break;
        case '\\':
            if (ValidEscape(0)) return ConsumeIdentLike(begin);
            break;
        default:
            if (IsDigit(c)) return ConsumeNumeric(begin);
            if (IsNameStart(c)) return ConsumeIdentLike(begin);
            break;
    }
    Token t;
    t.type = TokenType::Delim;
    t.begin = begin;
    // Takes a whole UTF-8 character and moves i_, so a call that matched nothing above still makes
    // progress.
    t.text = ConsumeCodePoint();
    t.end = i_;
    return t;
}

// Changes only A to Z, whatever the locale; bytes of non-ASCII characters pass through unchanged.
std::string AsciiLower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Equal sizes also keep b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace engine::ui::css

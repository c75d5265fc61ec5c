/*
 * Turns rich-text tags in a log line into terminal escapes or removes them, in one pass from left
 * to right. RenderLogMarkup copies plain text through and hands each '<' to ParseTag, which
 * accepts a whole tag or nothing. Open tags are tracked as a stack of colours and two counters,
 * and after a change Sgr writes the complete state anew, so closing a tag needs no undo sequence.
 * Stripping follows the same path and merely writes no escapes.
 */
#include "engine/base/LogMarkup.h"

#include <array>
#include <cctype>
#include <optional>
#include <vector>

namespace engine {
namespace {

struct NamedColour {
    std::string_view name;
    std::string_view sgr;  // select-graphic-rendition parameters
};

// The colour names rich text accepts, mapped to the terminal's 16 colours.
constexpr std::array<NamedColour, 22> kColours = {{
    {"black", "30"},    {"red", "31"},     {"green", "32"},   {"yellow", "33"},   {"blue", "34"},
    {"magenta", "35"},  {"cyan", "36"},    {"white", "37"},   {"grey", "90"},     {"gray", "90"},
    {"maroon", "31"},   {"lime", "92"},    {"olive", "33"},   {"navy", "34"},     {"purple", "35"},
    {"teal", "36"},     {"silver", "37"},  {"orange", "38;5;208"}, {"brown", "38;5;130"},
    {"aqua", "96"},     {"fuchsia", "95"}, {"lightblue", "94"},
}};

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so bytes above 127 go through
    // unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rgb", "#rrggbb" or "#rrggbbaa" (alpha ignored) as a 24-bit colour.
std::optional<std::string> HexColour(std::string_view value) {
    if (value.empty() || value[0] != '#') return std::nullopt;
    value.remove_prefix(1);
    if (value.size() != 3 && value.size() != 6 && value.size() != 8) return std::nullopt;
    for (char c : value)
        if (HexDigit(c) < 0) return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        // A short digit is doubled, and d * 17 equals d * 16 + d. "#f80" gives 255, 136, 0, the
        // same as "#ff8800", and so "38;2;255;136;0".
        rgb[i] = value.size() == 3 ? HexDigit(value[static_cast<std::size_t>(i)]) * 17
                                   : HexDigit(value[static_cast<std::size_t>(2 * i)]) * 16 +
                                         HexDigit(value[static_cast<std::size_t>(2 * i + 1)]);
    }
    return "38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" + std::to_string(rgb[2]);
}

// The colour's parameters; empty for a colour the terminal has no match for (drawn in the default).
std::string ColourSgr(std::string_view value) {
    // Strips one pair of matching quotes. The size check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (auto hex = HexColour(value)) return *hex;
    const std::string name = Lower(value);
    for (const auto& colour : kColours)
        if (colour.name == name) return std::string(colour.sgr);
    return {};
}

enum class TagKind { Colour, Bold, Italic, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    std::string value;  // the colour's parameters
};

// The tag at the start of `text` ("<...>"), or none when it is not one the log knows.
std::optional<Tag> ParseTag(std::string_view text, std::size_t& length) {
    const std::size_t end = text.find('>');
    if (end == std::string_view::npos) return std::nullopt;
    // The caller guarantees that text starts with '<'. For "<b>x", end is 2, body is "b" and
    // length is 3. The length is set before the tag is recognised, so it means something only when
    // a tag is returned.
    std::string_view body = text.substr(1, end - 1);
    length = end + 1;
    Tag tag{TagKind::Bold, false, {}};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t equals = body.find('=');
    const std::string name = Lower(body.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? std::string_view() : body.substr(equals + 1);
    if (name == "color" || name == "colour") {
        tag.kind = TagKind::Colour;
        if (!tag.closing) {
            // "<color>" and "<color=>" name no colour and stay in the line as text, whereas an
            // unknown name still counts as a tag, with empty parameters.
            if (value.empty()) return std::nullopt;
            tag.value = ColourSgr(value);
        } else if (equals != std::string_view::npos) {
            return std::nullopt;
        }
        return tag;
    }
    // Past the colours, only an opening size tag may carry a value, so "<b=1>" and "</size=3>" are
    // kept as text.
    if (equals != std::string_view::npos && (tag.closing || name != "size")) return std::nullopt;
    if (name == "b") tag.kind = TagKind::Bold;
    else if (name == "i") tag.kind = TagKind::Italic;
    else if (name == "size" && (tag.closing || !value.empty())) tag.kind = TagKind::Size;
    else return std::nullopt;
    return tag;
}

// Terminal state from the open tags: the innermost colour, bold and italic when any is open.
std::string Sgr(const std::vector<std::string>& colours, int bold, int italic) {
    // Starting with 0 clears whatever was set before. Bold with red inside gives "0;1;31"; once
    // the colour closes, "0;1" leaves just bold.
    std::string codes = "0";
    if (bold > 0) codes += ";1";
    if (italic > 0) codes += ";3";
    if (!colours.empty() && !colours.back().empty()) codes += ";" + colours.back();
    return "\x1b[" + codes + "m";
}

}  // namespace

std::string RenderLogMarkup(std::string_view line, LogMarkupOutput output) {
    std::string out;
    out.reserve(line.size());
    std::vector<std::string> colours;
    int bold = 0;
    int italic = 0;
    bool styled = false;  // an escape sequence was written: the line ends with a reset
    std::size_t i = 0;
    while (i < line.size()) {
        const std::size_t open = line.find('<', i);
        if (open == std::string_view::npos) {
            out.append(line.substr(i));
            break;
        }
        out.append(line.substr(i, open - i));
        std::size_t length = 0;
        const auto tag = ParseTag(line.substr(open), length);
        if (!tag) {
            // Only the '<' is passed through and the scan resumes right behind it, so a real tag
            // inside is still found: in "<<b>" the first '<' is kept and "<b>" is recognised.
            out.push_back('<');
            i = open + 1;
            continue;
        }
        i = open + length;
        bool changed = true;
        switch (tag->kind) {
            case TagKind::Colour:
                // An unknown colour is pushed too, as an empty string, so that its end tag pops
                // its own entry: after "<color=red>a<color=zzz>b</color>" the text is red again.
                if (!tag->closing) colours.push_back(tag->value);
                else if (!colours.empty()) colours.pop_back();
                else changed = false;
                break;
            case TagKind::Bold:
                if (!tag->closing) ++bold;
                else if (bold > 0) --bold;
                else changed = false;
                break;
            case TagKind::Italic:
                if (!tag->closing) ++italic;
                else if (italic > 0) --italic;
                else changed = false;
                break;
            case TagKind::Size: changed = false; break;  // a terminal has one size
        }
        if (output == LogMarkupOutput::Ansi && changed) {
            out += Sgr(colours, bold, italic);
            styled = true;
        }
    }
    // When all tags were closed, the last escape was already a plain reset, so another is needed
    // only if something is still open.
    if (output == LogMarkupOutput::Ansi && styled && (!colours.empty() || bold > 0 || italic > 0)) out += "\x1b[0m";
    return out;
}

}  // namespace engine

#include "engine/text/LineBreak.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

// The code point at `i` (a malformed byte reads as itself).
char32_t Decode(std::string_view s, std::size_t i, std::size_t n) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    if (n == 1 || i + n > s.size()) return b(0);
    if (n == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (n == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// Kana, kanji, and the CJK and full-width punctuation: a line may break between any two.
bool BreaksAround(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x31C0 && c <= 0x31FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters a line must not start with: closing marks, stops, small kana, the length mark.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"、。，．・：；？！ー…‥」』）〕］｝〉》】〙〗〟ゝゞヽヾ々〻゛゜ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"ㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ！％），．：；？］｝｠｡｣､･ｧｨｩｪｫｬｭｮｯｰ)]}.,!?:;%";
    return kSet.find(c) != std::u32string_view::npos;
}

// Characters a line must not end with: opening brackets.
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"「『（〔［｛〈《【〘〖〝（［｛｟｢([{";
    return kSet.find(c) != std::u32string_view::npos;
}

// A piece of text that stays on one line, and whether a space came before it.
struct Unit {
    std::string text;
    bool spaceBefore = false;
};

// The paragraph's break units: words (Latin, digits, Korean) and single CJK characters, with
// the punctuation that must stay with them.
std::vector<Unit> Units(std::string_view para) {
    std::vector<Unit> units;
    bool pendingSpace = false;
    char32_t last = 0;
    for (std::size_t i = 0; i < para.size();) {
        const std::size_t n = Utf8SequenceLength(static_cast<unsigned char>(para[i]));
        const char32_t c = Decode(para, i, n);
        const std::string_view bytes = para.substr(i, n);
        i += n;
        if (c == U' ' || c == U'\t' || c == U'\r') {
            pendingSpace = true;
            continue;
        }
        const bool joins = !units.empty() && !pendingSpace &&
                           (NoBreakBefore(c) || NoBreakAfter(last) || (!BreaksAround(c) && !BreaksAround(last)));
        if (joins) {
            units.back().text += bytes;
        } else {
            units.push_back({std::string(bytes), pendingSpace && !units.empty()});
        }
        pendingSpace = false;
        last = c;
    }
    return units;
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                                    const MeasureFn& measure) {
    const bool limited = wrap && std::isfinite(maxWidth);
    // A box sized to its text gets that width back through sums with padding and positions, a
    // hair narrower in float: the text still fits it.
    constexpr float kRoundingSlack = 0.01f;
    maxWidth += kRoundingSlack;
    auto width = [&](std::string_view s) { return measure(s, size, bold).x; };
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        std::string line;
        for (Unit& unit : Units(para)) {
            if (line.empty() || !limited) {
                if (!line.empty() && unit.spaceBefore) line += ' ';
                line += unit.text;
            } else {
                std::string candidate = line + (unit.spaceBefore ? " " : "") + unit.text;
                if (width(candidate) <= maxWidth) {
                    line = std::move(candidate);
                    continue;
                }
                lines.push_back(std::move(line));
                line = std::move(unit.text);
            }
            // A unit wider than the whole line is cut between characters.
            while (limited && width(line) > maxWidth) {
                std::size_t cut = 0;
                for (std::size_t k = 0; k < line.size();) {
                    const std::size_t n = Utf8SequenceLength(static_cast<unsigned char>(line[k]));
                    if (width(std::string_view(line).substr(0, k + n)) > maxWidth) break;
                    k += n;
                    cut = k;
                }
                if (cut == 0) cut = std::min(line.size(), Utf8SequenceLength(static_cast<unsigned char>(line[0])));
                if (cut >= line.size()) break;
                lines.push_back(line.substr(0, cut));
                line.erase(0, cut);
            }
        }
        lines.push_back(std::move(line));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

TextBlock LayOutBlock(std::string_view text, float size, bool bold, float maxWidth, bool wrap, const MeasureFn& measure) {
    TextBlock block;
    for (auto& line : BreakLines(text, size, bold, maxWidth, wrap, measure)) {
        const engine::Vec2 m = measure(line, size, bold);
        block.size.x = std::max(block.size.x, m.x);
        block.size.y += m.y;
        block.lines.push_back({std::move(line), m});
    }
    return block;
}

engine::Vec2 MeasureBlock(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                          const MeasureFn& measure) {
    return LayOutBlock(text, size, bold, maxWidth, wrap, measure).size;
}

float FittingSize(std::string_view text, float size, float minSize, bool bold, engine::Vec2 box, bool wrap,
                  bool ignoreWidth, const MeasureFn& measure) {
    // Small slack: measured widths are whole pixels, boxes are not.
    constexpr float kSlack = 0.5f;
    for (float s = size; s >= minSize; s -= 1.0f) {
        const engine::Vec2 m = MeasureBlock(text, s, bold, box.x, wrap, measure);
        if ((ignoreWidth || m.x <= box.x + kSlack) && m.y <= box.y + kSlack) return s;
    }
    return std::min(size, minSize);
}

}  // namespace engine::text

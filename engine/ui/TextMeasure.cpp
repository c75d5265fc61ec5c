#include "engine/ui/TextMeasure.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Length in bytes of the UTF-8 sequence starting with `c`.
std::size_t SeqLen(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

engine::Vec2 EstimateTextSize(std::string_view text, float size, bool bold) {
    float w = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SeqLen(static_cast<unsigned char>(text[i]));
        w += n >= 3 ? size : size * 0.5f;
        i += n;
    }
    if (bold) w *= 1.05f;
    return {w, size * 1.2f};
}

std::vector<std::string> BreakLines(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                                    const TextMeasureFn& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!wrap || std::isnan(maxWidth)) {
            lines.emplace_back(para);
        } else {
            std::string line;
            auto width = [&](std::string_view s) { return measure(s, size, bold).x; };
            std::size_t i = 0;
            while (i <= para.size()) {
                std::size_t sp = para.find(' ', i);
                if (sp == std::string_view::npos) sp = para.size();
                std::string word(para.substr(i, sp - i));
                std::string candidate = line.empty() ? word : line + " " + word;
                if (width(candidate) <= maxWidth || (line.empty() && word.empty())) {
                    line = std::move(candidate);
                } else {
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    // A word wider than the line is cut between characters.
                    while (!word.empty() && width(word) > maxWidth) {
                        std::size_t cut = 0;
                        std::size_t k = 0;
                        while (k < word.size()) {
                            const std::size_t n = SeqLen(static_cast<unsigned char>(word[k]));
                            if (width(std::string_view(word).substr(0, k + n)) > maxWidth) break;
                            k += n;
                            cut = k;
                        }
                        if (cut == 0) cut = SeqLen(static_cast<unsigned char>(word[0]));
                        lines.push_back(word.substr(0, cut));
                        word.erase(0, cut);
                    }
                    line = word;
                }
                i = sp + 1;
            }
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

engine::Vec2 MeasureBlock(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                          const TextMeasureFn& measure) {
    if (text.empty()) return {0, measure("", size, bold).y};
    engine::Vec2 total{0, 0};
    for (const auto& line : BreakLines(text, size, bold, maxWidth, wrap, measure)) {
        const engine::Vec2 m = measure(line, size, bold);
        total.x = std::max(total.x, m.x);
        total.y += m.y;
    }
    return total;
}

}  // namespace engine::ui

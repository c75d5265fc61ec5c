#include "engine/text/LineBreak.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/text/UnicodeBreaks.h"

namespace engine::text {
namespace {

bool IsCollapsible(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The paragraph with each run of spaces collapsed to one space and none at either end.
std::string Collapse(std::string_view para) {
    std::string out;
    out.reserve(para.size());
    bool pending = false;
    for (char c : para) {
        if (IsCollapsible(c)) {
            pending = !out.empty();
            continue;
        }
        if (pending) out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

// Length of the space separator that ends s[begin, end), 0 when none does: the space and the
// others that hang at a line's end (U+1680, U+2000-U+2006, U+2008-U+200A, U+205F, U+3000; not
// the no-break ones).
std::size_t TrailingSpace(std::string_view s, std::size_t begin, std::size_t end) {
    if (end > begin && s[end - 1] == ' ') return 1;
    if (end < begin + 3) return 0;
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[end - 3 + k]); };
    const char32_t c = ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    if ((b(0) & 0xF0) != 0xE0 || (b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80) return 0;
    const bool hangs = c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) || c == 0x205F ||
                       c == 0x3000;
    return hangs ? 3 : 0;
}

// The end of what shows of s[begin, end) at a line's end: trailing spaces dropped, but never
// everything (a line of only an ideographic space keeps it).
std::size_t VisibleEnd(std::string_view s, std::size_t begin, std::size_t end) {
    while (true) {
        const std::size_t n = TrailingSpace(s, begin, end);
        if (n == 0 || end - n <= begin) return end;
        end -= n;
    }
}

// The largest i in [0, count) with fits(i), or -1; `fits` holds up to some i and fails after.
// Gallops from `guess` (1, 2, 4, ... steps away, then halves the gap), so a line much like the
// last costs two or three calls, and any other about 2 log2 of its distance from the guess.
template <class Fits>
long LargestFitting(std::size_t count, std::size_t guess, Fits&& fits) {
    if (count == 0) return -1;
    long lo = -1, hi = static_cast<long>(count);
    const long j = static_cast<long>(std::clamp<std::size_t>(guess, 1, count)) - 1;
    long step = 1;
    if (fits(static_cast<std::size_t>(j))) {
        lo = j;
        while (lo + step < hi) {
            if (!fits(static_cast<std::size_t>(lo + step))) {
                hi = lo + step;
                break;
            }
            lo += step;
            step *= 2;
        }
    } else {
        hi = j;
        while (hi > 0) {
            const long next = std::max(0L, hi - step);
            if (fits(static_cast<std::size_t>(next))) {
                lo = next;
                break;
            }
            hi = next;
            step *= 2;
        }
    }
    while (hi - lo > 1) {
        const long mid = lo + (hi - lo) / 2;
        if (fits(static_cast<std::size_t>(mid))) lo = mid;
        else hi = mid;
    }
    return lo;
}

// Lays out one collapsed paragraph into lines no wider than a width.
class ParagraphBreaker {
public:
    ParagraphBreaker(std::string_view p, float size, bool bold, float maxWidth, const MeasureFn& measure)
        : p_(p), size_(size), bold_(bold), maxWidth_(maxWidth), measure_(measure) {}

    void Run(std::vector<TextBlock::Line>& out) {
        // A paragraph of a modest size is tried whole first: most fit their box on one line.
        constexpr std::size_t kTriedWhole = 2048;
        if (p_.size() <= kTriedWhole && Fits(0, VisibleEnd(p_, 0, p_.size()))) {
            Emit(0, VisibleEnd(p_, 0, p_.size()), out);
            return;
        }
        breaks_ = LineBreakOpportunities(p_);
        std::size_t s = 0, first = 0;   // the line's start; breaks_[first] is the first break after it
        std::size_t guess = 8;          // breaks per line, from the last line
        while (s < p_.size()) {
            while (first < breaks_.size() && breaks_[first] <= s) ++first;
            if (first == breaks_.size()) break;
            probes_ = {};
            const long k = LargestFitting(breaks_.size() - first, guess, [&](std::size_t i) {
                return Fits(s, VisibleEnd(p_, s, breaks_[first + i]));
            });
            std::size_t next;
            if (k >= 0) {
                next = breaks_[first + static_cast<std::size_t>(k)];
                guess = static_cast<std::size_t>(k) + 1;
            } else {
                next = CutWord(s, VisibleEnd(p_, s, breaks_[first]));
            }
            const std::size_t end = VisibleEnd(p_, s, next);
            Emit(s, end, out);
            firstPrefix_ = std::max<std::size_t>(32, 2 * (end - s));
            s = next;
            while (s < p_.size() && p_[s] == ' ') ++s;   // a line starts with no space
        }
    }

private:
    // Where to cut the word that starts at `s` and ends at `end`, too wide for the line: after
    // the last grapheme cluster that fits, or after the first one when none does.
    std::size_t CutWord(std::size_t s, std::size_t end) {
        if (graphemes_.empty()) graphemes_ = GraphemeEnds(p_);
        const auto from = std::upper_bound(graphemes_.begin(), graphemes_.end(), s);
        const auto to = std::upper_bound(from, graphemes_.end(), end);
        if (from == to) return end;
        const long k = LargestFitting(static_cast<std::size_t>(to - from), cutGuess_,
                                      [&](std::size_t i) { return Fits(s, *(from + static_cast<long>(i))); });
        cutGuess_ = static_cast<std::size_t>(std::max(k, 0L)) + 1;
        return *(from + std::max(k, 0L));
    }

    // Whether p[s, e) fits the width. A piece much longer than the last line is tried by
    // prefixes of doubling length first, so a word of megabytes costs about what a line holds,
    // not the whole word.
    bool Fits(std::size_t s, std::size_t e) {
        for (std::size_t prefix = firstPrefix_; prefix < e - s; prefix *= 2) {
            std::size_t cut = s + prefix;
            while (cut > s && (static_cast<unsigned char>(p_[cut]) & 0xC0) == 0x80) --cut;   // on a code point
            if (cut > s && Size(s, cut).x > maxWidth_) return false;
        }
        return Size(s, e).x <= maxWidth_;
    }

    // The measured size of p[s, e), remembered for the line being found.
    engine::Vec2 Size(std::size_t s, std::size_t e) {
        for (const Probe& probe : probes_)
            if (probe.used && probe.begin == s && probe.end == e) return probe.size;
        Probe& slot = probes_[nextProbe_++ % probes_.size()];
        slot = {true, s, e, measure_(p_.substr(s, e - s), size_, bold_)};
        return slot.size;
    }

    void Emit(std::size_t s, std::size_t e, std::vector<TextBlock::Line>& out) {
        const engine::Vec2 size = Size(s, e);
        out.push_back({std::string(p_.substr(s, e - s)), size});
    }

    struct Probe {
        bool used = false;
        std::size_t begin = 0, end = 0;
        engine::Vec2 size;
    };

    std::string_view p_;
    float size_;
    bool bold_;
    float maxWidth_;
    const MeasureFn& measure_;
    std::vector<std::size_t> breaks_;
    std::vector<std::size_t> graphemes_;
    std::array<Probe, 8> probes_{};
    std::size_t nextProbe_ = 0;
    std::size_t firstPrefix_ = 256;   // bytes: twice the last line once there is one
    std::size_t cutGuess_ = 16;       // grapheme clusters on the last cut line
};

}  // namespace

TextBlock LayOutBlock(std::string_view text, float size, bool bold, float maxWidth, bool wrap, const MeasureFn& measure) {
    const bool limited = wrap && std::isfinite(maxWidth);
    // A box sized to its text gets that width back through sums with padding and positions, a
    // hair narrower in float: the text still fits it.
    constexpr float kRoundingSlack = 0.01f;
    TextBlock block;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        const std::string para = Collapse(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (limited && !para.empty()) {
            ParagraphBreaker(para, size, bold, maxWidth + kRoundingSlack, measure).Run(block.lines);
        } else {
            std::string line = para.substr(0, VisibleEnd(para, 0, para.size()));
            const engine::Vec2 m = measure(line, size, bold);
            block.lines.push_back({std::move(line), m});
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    for (const TextBlock::Line& line : block.lines) {
        block.size.x = std::max(block.size.x, line.size.x);
        block.size.y += line.size.y;
    }
    return block;
}

std::vector<std::string> BreakLines(std::string_view text, float size, bool bold, float maxWidth, bool wrap,
                                    const MeasureFn& measure) {
    std::vector<std::string> lines;
    for (TextBlock::Line& line : LayOutBlock(text, size, bold, maxWidth, wrap, measure).lines) lines.push_back(std::move(line.text));
    return lines;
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

#include "engine/text/UnicodeBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <array>
#include <memory>
#include <string>
#include <mutex>

#include "engine/base/Log.h"

namespace engine::text {
namespace {

enum class Kind { Line, Grapheme };

// One prototype per kind for the process, created on first use; ICU's const methods, clone()
// among them, are safe to call from several threads at once.
const icu::BreakIterator* Prototype(Kind kind) {
    static std::once_flag once;
    static std::unique_ptr<icu::BreakIterator> line, grapheme;
    std::call_once(once, [] {
        UErrorCode status = U_ZERO_ERROR;
        // Strict line breaking as Japanese typesetting wants it; it changes nothing for other scripts.
        line.reset(icu::BreakIterator::createLineInstance(icu::Locale("ja@lb=strict"), status));
        if (U_FAILURE(status)) line.reset();
        status = U_ZERO_ERROR;
        grapheme.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) grapheme.reset();
        if (!line || !grapheme)
            engine::Log::Error(std::string("Line breaking: ICU's break iterators are not available (") + u_errorName(status) +
                               "); lines break at spaces and between code points only");
    });
    return kind == Kind::Line ? line.get() : grapheme.get();
}

// This thread's iterator of `kind`, or null when ICU has none.
icu::BreakIterator* ThreadIterator(Kind kind) {
    thread_local std::unique_ptr<icu::BreakIterator> line, grapheme;
    std::unique_ptr<icu::BreakIterator>& it = kind == Kind::Line ? line : grapheme;
    if (!it) {
        const icu::BreakIterator* prototype = Prototype(kind);
        if (prototype) it.reset(prototype->clone());
    }
    return it.get();
}

// Calls `fn(offset)` for every boundary of `text` after its start.
template <class Fn>
bool ForEachBoundary(Kind kind, std::string_view text, Fn&& fn) {
    icu::BreakIterator* it = ThreadIterator(kind);
    if (!it) return false;
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status)) return false;
    // The iterator keeps a shallow clone of the UText: `text` itself must outlive the loop.
    it->setText(ut, status);
    utext_close(ut);
    if (U_FAILURE(status)) return false;
    it->first();
    for (int32_t b = it->next(); b != icu::BreakIterator::DONE; b = it->next()) fn(static_cast<std::size_t>(b));
    // Leaves no pointer into `text` behind.
    static const icu::UnicodeString kNothing;
    it->setText(kNothing);
    return true;
}

// Hangul syllables and jamo (line break classes H2, H3, JL, JV, JT).
bool IsHangul(UChar32 c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// What `word-break: keep-all` keeps together: letters, digits and ideographs of any script.
bool IsLetterUnit(UChar32 c) {
    if (IsHangul(c)) return true;
    switch (static_cast<ULineBreak>(u_getIntPropertyValue(c, UCHAR_LINE_BREAK))) {
        case U_LB_ALPHABETIC: case U_LB_HEBREW_LETTER: case U_LB_NUMERIC: case U_LB_AMBIGUOUS:
        case U_LB_IDEOGRAPHIC: case U_LB_CONDITIONAL_JAPANESE_STARTER: case U_LB_E_BASE: case U_LB_E_MODIFIER:
            return true;
        default:
            return false;
    }
}

bool IsAttached(UChar32 c) {
    const auto lb = static_cast<ULineBreak>(u_getIntPropertyValue(c, UCHAR_LINE_BREAK));
    return lb == U_LB_COMBINING_MARK || lb == U_LB_ZWJ;
}

// A break between two letter units with Hangul on either side: keep-all suppresses it.
bool InsideKoreanWord(std::string_view text, std::size_t at) {
    if (at == 0 || at >= text.size()) return false;
    // Hangul is three bytes in UTF-8: a break with ASCII on both sides is none of keep-all's.
    if (static_cast<unsigned char>(text[at]) < 0x80 && static_cast<unsigned char>(text[at - 1]) < 0x80) return false;
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = static_cast<int32_t>(at);
    UChar32 after;
    U8_NEXT(s, i, length, after);
    i = static_cast<int32_t>(at);
    UChar32 before = 0;
    // Marks belong to the letter they follow.
    do {
        U8_PREV(s, 0, i, before);
    } while (i > 0 && IsAttached(before));
    if (after < 0 || before < 0) return false;
    if (IsHangul(before)) return IsLetterUnit(after);
    return IsHangul(after) && IsLetterUnit(before);
}

}  // namespace

std::vector<std::size_t> LineBreakOpportunities(std::string_view text) {
    std::vector<std::size_t> out;
    if (text.empty()) return out;
    // A layout asks for the same label's lines at a few widths in a row: the last paragraphs'
    // breaks are kept (per thread, short texts only).
    struct Remembered {
        std::string text;
        std::vector<std::size_t> breaks;
    };
    constexpr std::size_t kRemembered = 8, kLongestRemembered = 16 * 1024;
    thread_local std::array<Remembered, kRemembered> remembered;
    thread_local std::size_t nextSlot = 0;
    for (const Remembered& r : remembered)
        if (!r.breaks.empty() && r.text == text) return r.breaks;
    const bool ok = ForEachBoundary(Kind::Line, text, [&](std::size_t b) {
        if (b < text.size() && InsideKoreanWord(text, b)) return;
        out.push_back(b);
    });
    if (!ok) {
        // Without ICU: after each space.
        out.clear();
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == ' ' && text[i + 1] != ' ') out.push_back(i + 1);
        out.push_back(text.size());
    }
    if (text.size() <= kLongestRemembered) {
        Remembered& slot = remembered[nextSlot++ % kRemembered];
        slot.text.assign(text);
        slot.breaks = out;
    }
    return out;
}

std::vector<std::size_t> GraphemeEnds(std::string_view text) {
    std::vector<std::size_t> out;
    if (text.empty()) return out;
    if (!ForEachBoundary(Kind::Grapheme, text, [&](std::size_t b) { out.push_back(b); })) {
        // Without ICU: code points.
        out.clear();
        const auto* s = reinterpret_cast<const uint8_t*>(text.data());
        const auto length = static_cast<int32_t>(text.size());
        for (int32_t i = 0; i < length;) {
            U8_FWD_1(s, i, length);
            out.push_back(static_cast<std::size_t>(i));
        }
    }
    return out;
}

}  // namespace engine::text

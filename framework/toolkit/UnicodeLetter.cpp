#include "framework/toolkit/UnicodeLetter.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "framework/toolkit/UnicodeRanges.h"

namespace Parvell::Util {
namespace {

template <std::size_t N>
bool InRanges(const std::array<unicode_ranges::CodeRange, N>& ranges, char32_t c) {
    const auto it = std::upper_bound(ranges.begin(), ranges.end(), c,
                                     [](char32_t v, const unicode_ranges::CodeRange& r) { return v < r.first; });
    return it != ranges.begin() && c <= std::prev(it)->last;
}

// Decodes the character starting at byte i; a broken sequence reads as one byte that is
// neither a letter nor white space.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& len) {
    const auto b = static_cast<unsigned char>(s[i]);
    len = 1;
    char32_t c = b;
    if (b >= 0xF0) len = 4, c = b & 0x07;
    else if (b >= 0xE0) len = 3, c = b & 0x0F;
    else if (b >= 0xC0) len = 2, c = b & 0x1F;
    else if (b >= 0x80) return 0xFFFD;
    if (len == 1) return c;
    if (i + len > s.size()) {
        len = 1;
        return 0xFFFD;
    }
    for (std::size_t k = 1; k < len; ++k) {
        const auto next = static_cast<unsigned char>(s[i + k]);
        if ((next & 0xC0) != 0x80) {
            len = 1;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    return c;
}

}  // namespace

bool IsLetter(char32_t c) { return InRanges(unicode_ranges::kLetters, c); }

bool IsWhiteSpace(char32_t c) { return InRanges(unicode_ranges::kWhiteSpace, c); }

std::size_t FindFirstLetter(std::string_view s) {
    std::size_t len = 1;
    for (std::size_t i = 0; i < s.size(); i += len)
        if (IsLetter(Decode(s, i, len))) return i;
    return std::string_view::npos;
}

std::string_view TrimWhiteSpace(std::string_view s) {
    std::size_t len = 1;
    std::size_t begin = 0;
    while (begin < s.size() && IsWhiteSpace(Decode(s, begin, len))) begin += len;
    // The end is found walking forward: the last character that is not white space ends it.
    std::size_t end = begin;
    for (std::size_t i = begin; i < s.size(); i += len)
        if (!IsWhiteSpace(Decode(s, i, len))) end = i + len;
    return s.substr(begin, end - begin);
}

}  // namespace Parvell::Util

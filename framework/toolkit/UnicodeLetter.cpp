#include "framework/toolkit/UnicodeLetter.h"

#include <array>
#include <utility>

namespace Parvell::Util {
namespace {

// Letter ranges of the scripts a unit text could plausibly use; symbols, digits and
// punctuation inside these blocks are left out.
constexpr std::array<std::pair<char32_t, char32_t>, 22> kLetterRanges{{
    {U'A', U'Z'},         {U'a', U'z'},         {0x00AA, 0x00AA},     {0x00B5, 0x00B5},
    {0x00BA, 0x00BA},     {0x00C0, 0x00D6},     {0x00D8, 0x00F6},     {0x00F8, 0x02C1},
    {0x0370, 0x0373},     {0x0376, 0x03FF},     {0x0400, 0x0481},     {0x048A, 0x052F},
    {0x05D0, 0x05EA},     {0x0620, 0x064A},     {0x0E01, 0x0E30},     {0x1100, 0x11FF},
    {0x3041, 0x3096},     {0x30A1, 0x30FA},     {0x3131, 0x318E},     {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},     {0xAC00, 0xD7A3},
}};

}  // namespace

bool IsLetter(char32_t c) {
    for (const auto& [lo, hi] : kLetterRanges)
        if (c >= lo && c <= hi) return true;
    return false;
}

std::size_t FindFirstLetter(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = 1;
        char32_t c = b;
        if (b >= 0xF0) len = 4, c = b & 0x07;
        else if (b >= 0xE0) len = 3, c = b & 0x0F;
        else if (b >= 0xC0) len = 2, c = b & 0x1F;
        if (len > 1) {
            if (i + len > s.size()) return std::string_view::npos;
            for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (IsLetter(c)) return i;
        i += len;
    }
    return std::string_view::npos;
}

}  // namespace Parvell::Util

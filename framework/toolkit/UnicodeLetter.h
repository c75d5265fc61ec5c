#pragma once
#include <cstddef>
#include <string_view>

namespace Parvell::Util {

// Byte offset of the first character that counts as a letter (Latin, Greek, Cyrillic, Hangul,
// kana, CJK and the other common letter blocks) in UTF-8 text; npos when there is none.
std::size_t FindFirstLetter(std::string_view utf8);
bool IsLetter(char32_t c);

}  // namespace Parvell::Util

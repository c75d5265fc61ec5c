#pragma once
#include <cstddef>
#include <string_view>

namespace Parvell::Util {

// Byte offset of the first character that counts as a letter in Unicode (categories L*) in UTF-8
// text; npos when there is none.
std::size_t FindFirstLetter(std::string_view utf8);
bool IsLetter(char32_t c);
// Unicode's White_Space property (ASCII blanks, no-break and ideographic spaces, separators...).
bool IsWhiteSpace(char32_t c);
// The UTF-8 text without the white space around it.
std::string_view TrimWhiteSpace(std::string_view utf8);

}  // namespace Parvell::Util

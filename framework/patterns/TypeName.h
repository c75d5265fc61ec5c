#pragma once
#include <string>
#include <string_view>

namespace Parvell::Core {

// The type's name without its namespace ("GameManager" for Parvell::Manager::GameManager).
template <class T>
std::string ShortTypeName() {
    std::string_view f = __PRETTY_FUNCTION__;  // "... [with T = Parvell::Manager::GameManager; ...]"
    const auto start = f.find("T = ");
    if (start == std::string_view::npos) return "Unknown";
    f.remove_prefix(start + 4);
    f = f.substr(0, f.find_first_of(";]"));
    // Drop template arguments before looking for the last scope separator.
    std::string_view head = f.substr(0, f.find('<'));
    const auto sep = head.rfind("::");
    return std::string(sep == std::string_view::npos ? f : f.substr(sep + 2));
}

}  // namespace Parvell::Core

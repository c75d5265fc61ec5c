#pragma once
// The line a parser's first error names, from errors of the form "<file>:<line>: ...".
#include <string>
#include <vector>

namespace testsupport {

// -1 when there is no error or the first one names another file.
inline int FirstErrorLine(const std::vector<std::string>& errors, const std::string& file) {
    if (errors.empty()) return -1;
    const std::string& e = errors.front();
    if (e.rfind(file + ":", 0) != 0) return -1;
    return std::stoi(e.substr(file.size() + 1));
}

}  // namespace testsupport

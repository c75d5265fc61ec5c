#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine::text {

// Line numbers of byte offsets in one text, from a table of line starts built once: parsers that
// report many problems in a large file pay a binary search per report, not a rescan.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);

    // The 1-based line holding `offset`; offsets past the end count as the last line.
    int LineOf(std::size_t offset) const;

private:
    std::vector<std::size_t> starts_;   // offset of each line's first byte; starts_[0] == 0
};

}  // namespace engine::text

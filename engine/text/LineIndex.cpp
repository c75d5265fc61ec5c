#include "engine/text/LineIndex.h"

#include <algorithm>

namespace engine::text {

LineIndex::LineIndex(std::string_view text) {
    starts_.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts_.push_back(i + 1);
}

int LineIndex::LineOf(std::size_t offset) const {
    // The last line start at or before the offset.
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<int>(after - starts_.begin());
}

}  // namespace engine::text

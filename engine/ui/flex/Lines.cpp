#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {

std::vector<Line> BreakLines(const std::vector<Item>& items, const Frame& f) {
    std::vector<Line> lines;
    const float mainInner = f.MainInner();
    if (f.wrap == Wrap::NoWrap || std::isnan(mainInner)) {
        lines.push_back({0, items.size()});
        return lines;
    }
    std::size_t begin = 0;
    float used = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float outer = items[i].hyp + items[i].MarginMain(f.row);
        if (i > begin && used + outer > mainInner) {
            lines.push_back({begin, i});
            begin = i;
            used = 0;
        }
        used += outer;
    }
    lines.push_back({begin, items.size()});
    return lines;
}

}  // namespace engine::ui::flex

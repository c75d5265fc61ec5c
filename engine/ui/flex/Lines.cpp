#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {
namespace {
constexpr float kFitSlack = 1.0f / 256;
}  // namespace

void BreakLines(const std::vector<Item>& items, const Frame& f, float mainInner, std::vector<Line>& lines) {
    lines.clear();
    if (f.wrap == Wrap::NoWrap || std::isnan(mainInner)) {
        lines.push_back({0, items.size()});
        return;
    }
    std::size_t begin = 0;
    float used = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float outer = items[i].hyp + items[i].MarginMain(f.row);
        // (Sums of sizes that fit exactly can come out a little over in floats.)
        if (i > begin && used + outer > mainInner + kFitSlack) {
            lines.push_back({begin, i});
            begin = i;
            used = 0;
        }
        used += outer;
    }
    lines.push_back({begin, items.size()});
}

}  // namespace engine::ui::flex

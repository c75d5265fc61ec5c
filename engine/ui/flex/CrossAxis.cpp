#include <algorithm>

#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {

void ResolveCrossSizes(std::vector<Item>& items, std::vector<Line>& lines, const Frame& f, Sizer& sizer) {
    const bool row = f.row;
    const float crossInner = f.CrossInner();
    // Only a container that does not wrap has one line as tall as itself; a wrapping one packs
    // its lines at the cross start however many there are.
    const bool singleLine = f.wrap == Wrap::NoWrap;
    const bool lineKnown = singleLine && !std::isnan(crossInner);
    for (Line& line : lines) {
        float lineCross = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& it = items[i];
            if (!std::isnan(it.styleCross)) {
                it.cross = it.styleCross;
            } else if (lineKnown && it.Stretches(row)) {
                it.cross = Clamp(crossInner - it.MarginCross(row), it.minCross, it.maxCross);   // stretched below
            } else if (!std::isnan(it.fitCross)) {
                it.cross = it.fitCross;
            } else {
                const Vec2 m = row ? sizer.Size(*it.e, {.width = it.main, .baseW = f.innerW, .baseH = f.innerH})
                                   : sizer.Size(*it.e, {.height = it.main, .baseW = f.innerW, .baseH = f.innerH});
                float cross = row ? m.y : m.x;
                if (!row && !std::isnan(crossInner))
                    cross = FitContent(*it.e, cross, crossInner - it.MarginCross(row), {.baseW = f.innerW, .baseH = f.innerH}, sizer);
                it.cross = Clamp(cross, it.minCross, it.maxCross);
            }
            lineCross = std::max(lineCross, it.cross + it.MarginCross(row));
        }
        if (lineKnown) lineCross = crossInner;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& it = items[i];
            if (it.Stretches(row)) it.cross = Clamp(lineCross - it.MarginCross(row), it.minCross, it.maxCross);
        }
        line.cross = lineCross;
    }
}

}  // namespace engine::ui::flex

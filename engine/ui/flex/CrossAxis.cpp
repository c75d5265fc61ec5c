#include <algorithm>

#include "engine/ui/Element.h"
#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {
namespace {

// A column that wraps: its width depends on the height it is laid out at.
bool WrappingColumn(const Element& e) {
    const ResolvedStyle& s = e.Resolved();
    const FlexDirection dir = s.FlexDirection();
    return (dir == FlexDirection::Column || dir == FlexDirection::ColumnReverse) &&
           static_cast<Wrap>(s.Keyword(PropertyId::FlexWrap)) != Wrap::NoWrap;
}

}  // namespace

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
            } else if (!std::isnan(it.fitCross) && it.main == it.basis && !WrappingColumn(*it.e)) {
                // The fit-content width its height was measured at; a wrapping column's lines
                // break differently at its own height.
                it.cross = it.fitCross;
            } else {
                // At the flexed main size when that is definite: a column item's width then
                // follows its flexed height (a wrapping column breaks into more lines when
                // shrunk). Otherwise, and in a column sized by its content, the items' content
                // widths at their own heights only.
                const Vec2 m = row ? sizer.Size(*it.e, {.width = it.main, .baseW = f.innerW, .baseH = f.baseH})
                               : std::isnan(crossInner) || !it.mainDefinite
                                   ? sizer.Size(*it.e, {.height = it.styleMain, .baseW = f.innerW, .baseH = f.baseH})
                                   : sizer.Size(*it.e, {.height = it.main, .baseW = f.innerW, .baseH = f.baseH});
                float cross = row ? m.y : m.x;
                if (!row) it.naturalCross = cross;
                if (!row && !std::isnan(crossInner))
                    cross = FitContent(*it.e, cross, crossInner - it.MarginCross(row), {.baseW = f.innerW, .baseH = f.baseH}, sizer);
                it.cross = Clamp(cross, it.minCross, it.maxCross);
            }
            lineCross = std::max(lineCross, it.cross + it.MarginCross(row));
        }
        if (lineKnown) lineCross = crossInner;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& it = items[i];
            if (it.Stretches(row)) {
                it.cross = Clamp(lineCross - it.MarginCross(row), it.minCross, it.maxCross);
            } else if (!singleLine && !row && std::isnan(it.styleCross) && !std::isnan(it.naturalCross)) {
                // A wrapping column's item is as wide as its content up to its line's width,
                // which a wider neighbour may have made wider than the container.
                const Request bases{.baseW = f.innerW, .baseH = f.baseH};
                const float fit = FitContent(*it.e, it.naturalCross, lineCross - it.MarginCross(row), bases, sizer);
                it.cross = Clamp(fit, it.minCross, it.maxCross);
            }
        }
        line.cross = lineCross;
    }
}

}  // namespace engine::ui::flex

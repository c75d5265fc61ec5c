#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {
namespace {

struct Spacing {
    float lead = 0, between = 0, perAutoMargin = 0;
};

// How a line's free space is spent: auto margins take all of a positive free space first;
// otherwise justify-content. Distributed alignments that overflow fall back as safe alignment
// does, to the physical start (left or top), which in a reversed direction is the flex end.
Spacing Justification(Justify justify, bool reverse, float free, std::size_t n, int autoMargins) {
    Spacing s;
    if (autoMargins > 0 && free > 0) {
        s.perAutoMargin = free / static_cast<float>(autoMargins);
        return s;
    }
    const float physicalStart = reverse ? free : 0.0f;
    switch (justify) {
        case Justify::FlexStart: break;
        case Justify::FlexEnd: s.lead = free; break;
        case Justify::Center: s.lead = free / 2; break;
        case Justify::SpaceBetween:
            if (free > 0 && n > 1) s.between = free / static_cast<float>(n - 1);
            break;
        case Justify::SpaceAround:
            if (free < 0) s.lead = physicalStart;
            else if (n > 0) {
                s.between = free / static_cast<float>(n);
                s.lead = s.between / 2;
            }
            break;
        case Justify::SpaceEvenly:
            if (free < 0) s.lead = physicalStart;
            else {
                s.between = free / static_cast<float>(n + 1);
                s.lead = s.between;
            }
            break;
    }
    return s;
}

// An item's offset from its line's physical top (row) or left (column).
float CrossOffset(const Item& it, const Frame& f, float lineCross) {
    const bool row = f.row;
    const float start = row ? it.box.mt : it.box.ml, end = row ? it.box.mb : it.box.mr;
    const float slack = lineCross - it.cross - start - end;
    const bool autoStart = it.AutoCrossStart(row), autoEnd = it.AutoCrossEnd(row);
    if (autoStart || autoEnd) {
        // Auto margins take a positive slack; an overflowing item sits at the start.
        if (slack <= 0) return start;
        return start + (autoStart && autoEnd ? slack / 2 : autoStart ? slack : 0.0f);
    }
    Align a = it.align;
    if (a == Align::Stretch) a = Align::FlexStart;
    // wrap-reverse swaps the cross start and end, inside each line as for the lines' order.
    if (f.wrap == Wrap::WrapReverse && a != Align::Center) a = a == Align::FlexStart ? Align::FlexEnd : Align::FlexStart;
    if (a == Align::FlexEnd) return lineCross - it.cross - end;
    if (a == Align::Center) return start + slack / 2;
    return start;
}

}  // namespace

void PlaceItems(const std::vector<Item>& items, const std::vector<Line>& lines, const Frame& f, float mainSize, float crossSize,
                std::vector<Placed>& placed) {
    const bool row = f.row, reverse = f.reverse;
    placed.assign(items.size(), Placed{});
    float lineStart = 0;
    for (const Line& line : lines) {
        float used = 0;
        int autoMargins = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            used += items[i].main + items[i].MarginMain(row);
            autoMargins += items[i].AutoMain(row);
        }
        const Spacing s = Justification(f.justify, reverse, mainSize - used, line.end - line.begin, autoMargins);
        // wrap-reverse stacks lines from the cross end.
        const float lineOffset = f.wrap == Wrap::WrapReverse ? crossSize - lineStart - line.cross : lineStart;
        float cursor = s.lead;   // along the flow, from the main start (the end when reversed)
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            const Box& b = it.box;
            // The margins before and after the item in flow order, auto ones with their share.
            const float leftOrTop = row ? b.ml + (b.autoL ? s.perAutoMargin : 0) : b.mt + (b.autoT ? s.perAutoMargin : 0);
            const float rightOrBottom = row ? b.mr + (b.autoR ? s.perAutoMargin : 0) : b.mb + (b.autoB ? s.perAutoMargin : 0);
            cursor += reverse ? rightOrBottom : leftOrTop;
            const float flowPos = cursor;
            cursor += it.main + (reverse ? leftOrTop : rightOrBottom) + s.between;
            placed[i].main = reverse ? mainSize - flowPos - it.main : flowPos;
            placed[i].cross = lineOffset + CrossOffset(it, f, line.cross);
        }
        lineStart += line.cross;
    }
}

}  // namespace engine::ui::flex

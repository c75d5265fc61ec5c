#include <algorithm>

#include "engine/ui/Element.h"
#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {
namespace {

enum class Where { Start, Centre, End };

// Where a box of outer size `size` starts in the span [start, start + span).
float At(float start, float span, float size, Where where) {
    return where == Where::Start ? start : where == Where::Centre ? start + (span - size) / 2 : start + span - size;
}

Where Flip(Where w) { return w == Where::Start ? Where::End : w == Where::End ? Where::Start : Where::Centre; }

// The static position along the main axis: justify-content for a line of one item.
Where MainWhere(const Frame& f) {
    Where w = Where::Start;
    if (f.justify == Justify::Center || f.justify == Justify::SpaceAround || f.justify == Justify::SpaceEvenly) w = Where::Centre;
    else if (f.justify == Justify::FlexEnd) w = Where::End;
    return f.reverse ? Flip(w) : w;
}

// Across it: align-self (stretch counts as start), from the end under wrap-reverse.
Where CrossWhere(const Frame& f, const ResolvedStyle& cs) {
    const Align self = static_cast<Align>(cs.Keyword(PropertyId::AlignSelf));
    const Align a = self == Align::Auto ? f.alignItems : self;
    const Where w = a == Align::Center ? Where::Centre : a == Align::FlexEnd ? Where::End : Where::Start;
    return f.wrap == Wrap::WrapReverse ? Flip(w) : w;
}

// The margin-box start between two offsets, at `a` with `span` between them (none when they
// cross), of a border box of `size` with margins `ms` and `me` (auto ones counted as 0): auto
// margins take the free space (two share it; on the horizontal axis they never go below 0, the
// end one taking an overflow), else the start offset wins.
float BetweenOffsets(float a, float span, float size, float ms, float me, bool autoStart, bool autoEnd, bool vertical) {
    const float free = std::max(0.0f, span) - size - ms - me;
    if (autoStart && autoEnd) return a + (free >= 0 || vertical ? free / 2 : 0.0f);
    return autoStart ? a + free : a;
}

// The same for a box aligned between the offsets [a, b] (b above a counts as a): one that
// overflows them moves back into the containing block [cbStart, cbEnd], widened to the
// offsets, as far as it fits there.
float AlignedBetween(float a, float b, float outer, Where where, float cbStart, float cbEnd) {
    b = std::max(a, b);
    float p = At(a, b - a, outer, where);
    if (outer > b - a) {
        const float lo = std::min(a, cbStart), hi = std::max(b, cbEnd);
        p = outer <= hi - lo ? std::clamp(p, lo, hi - outer) : lo;
    }
    return p;
}

// The width a box without horizontal offsets may take where its static place puts it.
float StaticRoom(const Box& box, float w, Where where) {
    const float contentStart = box.bl + box.pl, contentEnd = w - box.br - box.pr, start = box.bl, end = w - box.br;
    if (where == Where::Start) return end - contentStart;
    if (where == Where::End) return contentEnd - start;
    const float centre = (contentStart + contentEnd) / 2;
    return 2 * std::max(0.0f, std::min(centre - start, end - centre));
}

}  // namespace

AbsolutePlace PlaceAbsolute(Element& child, const Frame& f, const Box& box, engine::Vec2 size, Sizer& sizer) {
    const float w = size.x, h = size.y;
    // Offsets and percentages are against the padding box.
    const float pbW = w - box.bl - box.br, pbH = h - box.bt - box.bb;
    const ResolvedStyle& cs = child.Resolved();
    const Box cb(cs, pbW);
    const float l = cs.Left().Resolve(pbW), r = cs.Len(PropertyId::Right).Resolve(pbW);
    const float t = cs.Top().Resolve(pbH), bo = cs.Len(PropertyId::Bottom).Resolve(pbH);
    const bool bothX = !std::isnan(l) && !std::isnan(r), bothY = !std::isnan(t) && !std::isnan(bo);
    const Align self = static_cast<Align>(cs.Keyword(PropertyId::AlignSelf));
    const bool aligned = self == Align::FlexStart || self == Align::Center || self == Align::FlexEnd;
    const float minW = std::max(MinOf(cs, PropertyId::MinWidth, pbW), cb.InsetX());
    const float minH = std::max(MinOf(cs, PropertyId::MinHeight, pbH), cb.InsetY());
    const float maxW = MaxOf(cs, PropertyId::MaxWidth, pbW), maxH = MaxOf(cs, PropertyId::MaxHeight, pbH);
    float cw = cs.Width().Resolve(pbW), ch = cs.Height().Resolve(pbH);
    // Filling the space between two offsets (none when they cross), less the margins.
    if (std::isnan(cw) && bothX) cw = std::max(0.0f, pbW - l - r) - cb.ml - cb.mr;
    if (std::isnan(ch) && bothY && !aligned) ch = std::max(0.0f, pbH - t - bo) - cb.mt - cb.mb;
    const bool heightDefinite = !std::isnan(ch);
    cw = Clamp(cw, minW, maxW);
    ch = Clamp(ch, minH, maxH);
    const Where mainWhere = MainWhere(f), crossWhere = CrossWhere(f, cs);
    const Where xWhere = f.row ? mainWhere : crossWhere, yWhere = f.row ? crossWhere : mainWhere;
    if (std::isnan(cw)) {
        // Shrink to fit: the content's width, but no wider than the room the offset leaves
        // (nor narrower than its min-content width). Without offsets, the room from its static
        // place to the padding box's far edge: from the content box's start for a box placed at
        // the start, to its end for one at the end, centred on its centre for a centred one.
        const float offsets = (std::isnan(l) ? 0 : l) + (std::isnan(r) ? 0 : r);
        const float room = (std::isnan(l) && std::isnan(r) ? StaticRoom(box, w, xWhere) : pbW - offsets) - cb.ml - cb.mr;
        const float natural = sizer.Size(child, {.height = ch, .baseW = pbW, .baseH = pbH}).x;
        cw = Clamp(FitContent(child, natural, room, {.baseW = pbW, .baseH = pbH}, sizer), minW, maxW);
    }
    if (std::isnan(ch)) ch = Clamp(sizer.Size(child, {.width = cw, .baseW = pbW, .baseH = pbH}).y, minH, maxH);
    const float x = bothX            ? box.bl + BetweenOffsets(l, pbW - l - r, cw, cb.ml, cb.mr, cb.autoL, cb.autoR, false) + cb.ml
                    : !std::isnan(l) ? box.bl + l + cb.ml
                    : !std::isnan(r) ? w - box.br - r - cb.mr - cw
                                     : At(box.bl + box.pl, w - box.InsetX(), cw + cb.ml + cb.mr, xWhere) + cb.ml;
    float y;
    if (bothY && (self == Align::Auto || cb.autoT || cb.autoB)) {
        y = box.bt + BetweenOffsets(t, pbH - t - bo, ch, cb.mt, cb.mb, cb.autoT, cb.autoB, true) + cb.mt;
    } else if (bothY) {
        // align-self on the vertical axis, as if wrap-reverse and reversed directions were not
        // there; stretch places a box of its own height at the start.
        const Where where = self == Align::Center ? Where::Centre : self == Align::FlexEnd ? Where::End : Where::Start;
        y = box.bt + AlignedBetween(t, pbH - bo, ch + cb.mt + cb.mb, where, 0, pbH) + cb.mt;
    } else {
        y = !std::isnan(t)    ? box.bt + t + cb.mt
            : !std::isnan(bo) ? h - box.bb - bo - cb.mb - ch
                              : At(box.bt + box.pt, h - box.InsetY(), ch + cb.mt + cb.mb, yWhere) + cb.mt;
    }
    return {{x, y, cw, ch}, heightDefinite ? Given::Definite : Given::Content};
}

}  // namespace engine::ui::flex

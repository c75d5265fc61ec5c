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

}  // namespace

engine::Rect PlaceAbsolute(Element& child, const Frame& f, const Box& box, engine::Vec2 size, Sizer& sizer) {
    const float w = size.x, h = size.y;
    // Offsets and percentages are against the padding box.
    const float pbW = w - box.bl - box.br, pbH = h - box.bt - box.bb;
    const ResolvedStyle& cs = child.Resolved();
    const Box cb(cs, pbW);
    const float l = cs.Left().Resolve(pbW), r = cs.Len(PropertyId::Right).Resolve(pbW);
    const float t = cs.Top().Resolve(pbH), bo = cs.Len(PropertyId::Bottom).Resolve(pbH);
    const float minW = std::max(MinOf(cs, PropertyId::MinWidth, pbW), cb.InsetX());
    const float minH = std::max(MinOf(cs, PropertyId::MinHeight, pbH), cb.InsetY());
    const float maxW = MaxOf(cs, PropertyId::MaxWidth, pbW), maxH = MaxOf(cs, PropertyId::MaxHeight, pbH);
    float cw = cs.Width().Resolve(pbW), ch = cs.Height().Resolve(pbH);
    if (std::isnan(cw) && !std::isnan(l) && !std::isnan(r)) cw = pbW - l - r - cb.ml - cb.mr;
    if (std::isnan(ch) && !std::isnan(t) && !std::isnan(bo)) ch = pbH - t - bo - cb.mt - cb.mb;
    cw = Clamp(cw, minW, maxW);
    ch = Clamp(ch, minH, maxH);
    if (std::isnan(cw)) {
        // Shrink to fit: the content's width, but no wider than the room the offsets leave
        // (nor narrower than its min-content width).
        const float room = pbW - (std::isnan(l) ? 0 : l) - (std::isnan(r) ? 0 : r) - cb.ml - cb.mr;
        const float natural = sizer.Size(child, {.height = ch, .baseW = pbW, .baseH = pbH}).x;
        cw = Clamp(FitContent(child, natural, room, {.baseW = pbW, .baseH = pbH}, sizer), minW, maxW);
    }
    if (std::isnan(ch)) ch = Clamp(sizer.Size(child, {.width = cw, .baseW = pbW, .baseH = pbH}).y, minH, maxH);
    const Where mainWhere = MainWhere(f), crossWhere = CrossWhere(f, cs);
    const Where xWhere = f.row ? mainWhere : crossWhere, yWhere = f.row ? crossWhere : mainWhere;
    const float x = !std::isnan(l)   ? box.bl + l + cb.ml
                    : !std::isnan(r) ? w - box.br - r - cb.mr - cw
                                     : At(box.bl + box.pl, w - box.InsetX(), cw + cb.ml + cb.mr, xWhere) + cb.ml;
    const float y = !std::isnan(t)    ? box.bt + t + cb.mt
                    : !std::isnan(bo) ? h - box.bb - bo - cb.mb - ch
                                      : At(box.bt + box.pt, h - box.InsetY(), ch + cb.mt + cb.mb, yWhere) + cb.mt;
    return {x, y, cw, ch};
}

}  // namespace engine::ui::flex

/*
 * Finds how narrow elements can get. MinContentWidth asks the sizer for each in-flow child's
 * min-content width and combines the answers; FitContent uses the sizer's min-content answer as a
 * floor when the natural width exceeds the room.
 */
#include <algorithm>

#include "engine/ui/Element.h"
#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {
namespace {

// An item's min-content width in a row that does not wrap: no wider than a definite flex basis
// when it cannot grow, no narrower when it cannot shrink, then within its min/max.
float WithinBasis(Element& item, float minContent) {
    const ResolvedStyle& cs = item.Resolved();
    const bool grows = cs.Float(PropertyId::FlexGrow) > 0, shrinks = cs.Float(PropertyId::FlexShrink) > 0;
    if (grows && shrinks) return minContent;
    const Length basisLen = cs.Len(PropertyId::FlexBasis);
    // Resolved against NaN since the row's own width is still being worked out; a percentage basis
    // then leaves the content's width as it is.
    float basis = (basisLen.IsAuto() ? cs.Width() : basisLen).Resolve(NAN);
    if (std::isnan(basis)) return minContent;
    const float inset = Box(cs, NAN).InsetX();
    basis = std::max(basis, inset);
    // Content 80 with basis 50 gives 50 if the item cannot grow; with basis 120 it gives 120 if it
    // cannot shrink. With neither factor the result is the basis itself.
    if (!grows) minContent = std::min(minContent, basis);
    if (!shrinks) minContent = std::max(minContent, basis);
    return Clamp(minContent, std::max(MinOf(cs, PropertyId::MinWidth, NAN), inset), MaxOf(cs, PropertyId::MaxWidth, NAN));
}

}  // namespace

float MinContentWidth(Element& container, const Request& r, Sizer& sizer) {
    const ResolvedStyle& s = container.Resolved();
    const float minW = MinOf(s, PropertyId::MinWidth, r.baseW), maxW = MaxOf(s, PropertyId::MaxWidth, r.baseW);
    const float set = s.Width().Resolve(r.baseW);
    const Box box(s, r.baseW);
    if (!std::isnan(set)) return Clamp(set, std::max(minW, box.InsetX()), maxW);
    // Needed only for direction and wrapping, hence the NaN sizes.
    const Frame f(s, box, NAN, NAN, false);
    const bool sideBySide = f.row && f.wrap == Wrap::NoWrap;
    float content = 0;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        Element& c = *container.RawChild(i);
        const ResolvedStyle& cs = c.Resolved();
        if (cs.Display() == Display::None || cs.Position() == Position::Absolute) continue;
        const Box cb(cs, NAN);
        float inner = sizer.Size(c, {.minContent = true}).x;
        if (sideBySide) inner = WithinBasis(c, inner);
        const float outer = inner + cb.ml + cb.mr;
        content = sideBySide ? content + outer : std::max(content, outer);
    }
    return Clamp(content + box.InsetX(), std::max(minW, box.InsetX()), maxW);
}

float FitContent(Element& e, float natural, float available, const Request& bases, Sizer& sizer) {
    // Negated so that a NaN on either side also returns `natural`, without a second measurement.
    if (!(natural > available)) return natural;
    const float minContent = sizer.Size(e, {.baseW = bases.baseW, .baseH = bases.baseH, .minContent = true}).x;
    // Natural 300 in 200 available gives 200, or 250 if the min-content width is 250.
    return std::max(minContent, std::max(0.0f, available));
}

}  // namespace engine::ui::flex

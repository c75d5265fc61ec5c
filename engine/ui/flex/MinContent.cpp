#include <algorithm>

#include "engine/ui/Element.h"
#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {

float MinContentWidth(Element& container, const Request& r, Sizer& sizer) {
    const ResolvedStyle& s = container.Resolved();
    const float minW = MinOf(s, PropertyId::MinWidth, r.baseW), maxW = MaxOf(s, PropertyId::MaxWidth, r.baseW);
    const float set = s.Width().Resolve(r.baseW);
    if (!std::isnan(set)) return Clamp(set, minW, maxW);
    const Box box(s, r.baseW);
    const Frame f(s, box, NAN, NAN);
    const bool sideBySide = f.row && f.wrap == Wrap::NoWrap;
    float content = 0;
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        Element& c = *container.RawChild(i);
        const ResolvedStyle& cs = c.Resolved();
        if (cs.Display() == Display::None || cs.Position() == Position::Absolute) continue;
        const Box cb(cs, NAN);
        const float outer = sizer.Size(c, {.minContent = true}).x + cb.ml + cb.mr;
        content = sideBySide ? content + outer : std::max(content, outer);
    }
    return Clamp(content + box.InsetX(), std::max(minW, box.InsetX()), maxW);
}

float FitContent(Element& e, float natural, float available, const Request& bases, Sizer& sizer) {
    if (!(natural > available)) return natural;
    const float minContent = sizer.Size(e, {.baseW = bases.baseW, .baseH = bases.baseH, .minContent = true}).x;
    return std::max(minContent, std::max(0.0f, available));
}

}  // namespace engine::ui::flex

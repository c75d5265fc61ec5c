#include <algorithm>

#include "engine/ui/Element.h"
#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {

std::vector<Item> CollectItems(Element& container, const Frame& f, Sizer& sizer, std::vector<Element*>& absolute) {
    std::vector<Item> items;
    items.reserve(container.ChildCount());
    const bool row = f.row;
    const float mainInner = f.MainInner(), crossInner = f.CrossInner();
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        Element& c = *container.RawChild(i);
        const ResolvedStyle& cs = c.Resolved();
        if (cs.Display() == Display::None) continue;
        if (cs.Position() == Position::Absolute) {
            absolute.push_back(&c);
            continue;
        }
        Item it{&c, Box(cs, f.innerW)};
        const float sW = cs.Width().Resolve(f.innerW), sH = cs.Height().Resolve(f.innerH);
        const float minW = MinOf(cs, PropertyId::MinWidth, f.innerW), maxW = MaxOf(cs, PropertyId::MaxWidth, f.innerW);
        const float minH = MinOf(cs, PropertyId::MinHeight, f.innerH), maxH = MaxOf(cs, PropertyId::MaxHeight, f.innerH);
        // A border box is never smaller than its padding and borders.
        it.minMain = std::max(row ? minW : minH, row ? it.box.InsetX() : it.box.InsetY());
        it.maxMain = row ? maxW : maxH;
        it.minCross = std::max(row ? minH : minW, row ? it.box.InsetY() : it.box.InsetX());
        it.maxCross = row ? maxH : maxW;
        it.styleCross = Clamp(row ? sH : sW, it.minCross, it.maxCross);
        it.grow = std::max(0.0f, cs.Float(PropertyId::FlexGrow));
        it.shrink = std::max(0.0f, cs.Float(PropertyId::FlexShrink));
        const Align self = static_cast<Align>(cs.Keyword(PropertyId::AlignSelf));
        it.align = self == Align::Auto ? f.alignItems : self;
        if (it.align == Align::Auto) it.align = Align::Stretch;

        float basis = cs.Len(PropertyId::FlexBasis).Resolve(mainInner);
        if (std::isnan(basis)) basis = row ? sW : sH;
        if (std::isnan(basis)) {
            // The content's main size, at the cross size the item will get when that is known.
            float crossFor = it.styleCross;
            if (std::isnan(crossFor) && it.Stretches(row) && !std::isnan(crossInner) && f.wrap == Wrap::NoWrap)
                crossFor = Clamp(crossInner - it.MarginCross(row), it.minCross, it.maxCross);
            // A column item that is not stretched is as wide as its content but no wider than
            // the column, nor narrower than its min-content width (fit-content): its text
            // wraps there, and the height follows.
            if (std::isnan(crossFor) && !row && !std::isnan(crossInner)) {
                const Request bases{.baseW = f.innerW, .baseH = f.innerH};
                const float natural = sizer.Size(c, bases).x;
                crossFor = Clamp(FitContent(c, natural, crossInner - it.MarginCross(row), bases, sizer), it.minCross, it.maxCross);
                it.fitCross = crossFor;
            }
            const Vec2 m = row ? sizer.Size(c, {.height = crossFor, .baseW = f.innerW, .baseH = f.innerH, .raw = RawAxis::Width})
                               : sizer.Size(c, {.width = crossFor, .baseW = f.innerW, .baseH = f.innerH, .raw = RawAxis::Height});
            basis = row ? m.x : m.y;
        }
        it.basis = basis;
        it.hyp = Clamp(basis, it.minMain, it.maxMain);
        items.push_back(it);
    }
    return items;
}

}  // namespace engine::ui::flex

#include <algorithm>

#include "engine/ui/Element.h"
#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {

void CollectItems(Element& container, const Frame& f, Sizer& sizer, std::vector<Item>& items, std::vector<Element*>& absolute) {
    items.clear();
    absolute.clear();
    // Reserved, so that `it` below stays put while its children are measured.
    items.reserve(container.ChildCount());
    const bool row = f.row;
    const float crossInner = f.CrossInner();
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        Element& c = *container.RawChild(i);
        const ResolvedStyle& cs = c.Resolved();
        if (cs.Display() == Display::None) continue;
        if (cs.Position() == Position::Absolute) {
            absolute.push_back(&c);
            continue;
        }
        Item& it = items.emplace_back(Item{&c, Box(cs, f.innerW)});
        // Height percentages of a height that follows the content count as auto (f.baseH).
        const Length wLen = cs.Width(), hLen = cs.Height();
        const float sW = wLen.Resolve(f.innerW), sH = hLen.Resolve(f.baseH);
        const float minW = MinOf(cs, PropertyId::MinWidth, f.innerW), maxW = MaxOf(cs, PropertyId::MaxWidth, f.innerW);
        const float minH = MinOf(cs, PropertyId::MinHeight, f.baseH), maxH = MaxOf(cs, PropertyId::MaxHeight, f.baseH);
        // A border box is never smaller than its padding and borders.
        it.minMain = std::max(row ? minW : minH, row ? it.box.InsetX() : it.box.InsetY());
        it.maxMain = row ? maxW : maxH;
        it.minCross = std::max(row ? minH : minW, row ? it.box.InsetY() : it.box.InsetX());
        it.maxCross = row ? maxH : maxW;
        it.styleMain = Clamp(row ? sW : sH, it.minMain, it.maxMain);
        it.styleCross = Clamp(row ? sH : sW, it.minCross, it.maxCross);
        it.crossAuto = (row ? hLen : wLen).IsAuto();
        it.grow = std::max(0.0f, cs.Float(PropertyId::FlexGrow));
        it.shrink = std::max(0.0f, cs.Float(PropertyId::FlexShrink));
        const Align self = static_cast<Align>(cs.Keyword(PropertyId::AlignSelf));
        it.align = self == Align::Auto ? f.alignItems : self;
        if (it.align == Align::Auto) it.align = Align::Stretch;

        // The content's main size, at the cross size the item will get when that is known.
        const auto contentMain = [&] {
            // (A row's height stretches its items here only when it is definite.)
            float crossFor = it.styleCross;
            if (std::isnan(crossFor) && it.Stretches(row) && !std::isnan(row ? f.baseH : crossInner) && f.wrap == Wrap::NoWrap)
                crossFor = Clamp(crossInner - it.MarginCross(row), it.minCross, it.maxCross);
            // A column item that is not stretched is as wide as its content but no wider than
            // the column, nor narrower than its min-content width (fit-content): its text
            // wraps there, and the height follows.
            if (std::isnan(crossFor) && !row && !std::isnan(crossInner)) {
                const Request bases{.baseW = f.innerW, .baseH = f.baseH};
                const float natural = it.naturalCross = sizer.Size(c, bases).x;
                crossFor = Clamp(FitContent(c, natural, crossInner - it.MarginCross(row), bases, sizer), it.minCross, it.maxCross);
                it.fitCross = crossFor;
            }
            // A wrapping column of content width breaks its lines at its items' heights at
            // their content widths (which percentages inside them resolve against).
            if (std::isnan(crossFor) && !row && f.wrap != Wrap::NoWrap)
                crossFor = Clamp(sizer.Size(c, {.baseW = f.innerW, .baseH = f.baseH}).x, it.minCross, it.maxCross);
            return row ? sizer.Size(c, {.height = crossFor, .baseW = f.innerW, .baseH = f.baseH, .raw = RawAxis::Width}).x
                       : sizer.Size(c, {.width = crossFor, .baseW = f.innerW, .baseH = f.baseH, .raw = RawAxis::Height}).y;
        };
        // flex-basis, else the main size; a percentage of a main size that follows the content
        // sizes by content (not by width or height).
        const Length basisLen = cs.Len(PropertyId::FlexBasis);
        float basis = basisLen.IsAuto() ? (row ? sW : sH) : basisLen.Resolve(f.MainBase());
        // In a column of indefinite height an item's height is still definite when its basis is.
        it.mainDefinite = row || !std::isnan(f.baseH) || !std::isnan(basis);
        const bool measured = std::isnan(basis);
        if (measured) basis = contentMain();
        it.basisFromContent = measured;
        // The content box is never negative: nor is a basis below the padding and borders.
        it.basis = std::max(basis, it.InsetMain(row));
        it.hyp = Clamp(it.basis, it.minMain, it.maxMain);
        // A row sized by its content is as wide as its items' max-content widths (the set
        // width, else the content's), each no wider than a definite basis if it cannot grow
        // and no narrower if it cannot shrink.
        if (row && std::isnan(f.innerW)) {
            float maxContent = std::max(!std::isnan(sW) ? sW : measured ? basis : contentMain(), it.InsetMain(row));
            it.basisNarrowed = !measured && it.grow <= 0 && it.basis < maxContent;
            if (!measured && it.grow <= 0) maxContent = std::min(maxContent, it.basis);
            if (!measured && it.shrink <= 0) maxContent = std::max(maxContent, it.basis);
            it.maxContent = Clamp(maxContent, it.minMain, it.maxMain);
        }
    }
}

}  // namespace engine::ui::flex

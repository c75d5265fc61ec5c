/*
 * Turns resolved styles into the numbers the flex steps work with: a Box of margins, padding and
 * borders for an element, and a Frame whose content box is the container's size less that Box's
 * insets.
 */
#include "engine/ui/flex/Item.h"

namespace engine::ui::flex {
namespace {

// An auto margin and one that resolves to NaN both come back as 0, but only the auto one sets
// `isAuto` and so can claim free space.
float Margin(const ResolvedStyle& s, PropertyId id, float cw, bool& isAuto) {
    const Length l = s.Len(id);
    isAuto = l.IsAuto();
    const float v = l.Resolve(cw);
    return std::isnan(v) ? 0.0f : v;
}

float Padding(const ResolvedStyle& s, PropertyId id, float cw) {
    const float v = s.Len(id).Resolve(cw);
    return std::isnan(v) ? 0.0f : v;
}

}  // namespace

Box::Box(const ResolvedStyle& s, float cw)
    : ml(Margin(s, PropertyId::MarginLeft, cw, autoL)), mt(Margin(s, PropertyId::MarginTop, cw, autoT)),
      mr(Margin(s, PropertyId::MarginRight, cw, autoR)), mb(Margin(s, PropertyId::MarginBottom, cw, autoB)),
      pl(Padding(s, PropertyId::PaddingLeft, cw)), pt(Padding(s, PropertyId::PaddingTop, cw)),
      pr(Padding(s, PropertyId::PaddingRight, cw)), pb(Padding(s, PropertyId::PaddingBottom, cw)),
      bl(s.Float(PropertyId::BorderLeftWidth)), bt(s.Float(PropertyId::BorderTopWidth)),
      br(s.Float(PropertyId::BorderRightWidth)), bb(s.Float(PropertyId::BorderBottomWidth)) {}

Frame::Frame(const ResolvedStyle& s, const Box& box, float width, float height, bool heightDefinite) {
    const FlexDirection dir = s.FlexDirection();
    row = dir == FlexDirection::Row || dir == FlexDirection::RowReverse;
    reverse = dir == FlexDirection::RowReverse || dir == FlexDirection::ColumnReverse;
    wrap = static_cast<Wrap>(s.Keyword(PropertyId::FlexWrap));
    justify = static_cast<Justify>(s.Keyword(PropertyId::JustifyContent));
    alignItems = static_cast<Align>(s.Keyword(PropertyId::AlignItems));
    // NaN is tested first because std::max(0.0f, NAN) yields 0, which would turn an undecided size
    // into an empty one. Width 100 with insets of 120 gives 0.
    innerW = std::isnan(width) ? NAN : std::max(0.0f, width - box.InsetX());
    innerH = std::isnan(height) ? NAN : std::max(0.0f, height - box.InsetY());
    // A known but indefinite height still sets innerH, while percentages see NaN.
    baseH = heightDefinite ? innerH : NAN;
}

}  // namespace engine::ui::flex

/*
 * Turns a label's text and resolved font style into sizes and broken lines. Measure, Lines and
 * Block read the same size, weight and wrapping and ask the same measurer, so layout and drawing
 * work from equal inputs. Their results are computed anew on each call.
 */
#include "engine/ui/Label.h"

#include "engine/ui/Panel.h"

namespace engine::ui {

Label::Label(std::string name, std::string text) : Element(std::move(name)), text_(std::move(text)) {}

void Label::SetText(std::string text) {
    // Setting an equal text again leaves the layout clean, so callers may do it every frame.
    if (text == text_) return;
    text_ = std::move(text);
    MarkLayoutDirty();
}

bool Label::HasMeasure() const { return ChildCount() == 0; }

TextMeasureFn Label::Measurer() const {
    // A label outside a panel gets estimated sizes, which may differ from those after attaching.
    if (const Panel* p = GetPanel()) return p->TextMeasurer();
    return EstimateTextSize;
}

engine::Vec2 Label::Measure(float maxWidth) const {
    const ResolvedStyle& s = Resolved();
    const bool bold = s.Keyword(PropertyId::FontWeight) == static_cast<int>(FontWeight::Bold);
    const bool wrap = s.Keyword(PropertyId::WhiteSpace) == static_cast<int>(WhiteSpace::Normal);
    return MeasureBlock(text_, s.FontSize(), bold, maxWidth, wrap, Measurer());
}

engine::Vec2 Label::MeasureTextSizeAt(float fontSize) const {
    const bool bold = Resolved().Keyword(PropertyId::FontWeight) == static_cast<int>(FontWeight::Bold);
    // Wrapping is off here whatever the white-space style says, and NAN stands for no width limit.
    return MeasureBlock(text_, fontSize, bold, NAN, false, Measurer());
}

std::vector<std::string> Label::Lines(float maxWidth) const {
    const ResolvedStyle& s = Resolved();
    const bool bold = s.Keyword(PropertyId::FontWeight) == static_cast<int>(FontWeight::Bold);
    const bool wrap = s.Keyword(PropertyId::WhiteSpace) == static_cast<int>(WhiteSpace::Normal);
    return BreakLines(text_, s.FontSize(), bold, maxWidth, wrap, Measurer());
}

engine::text::TextBlock Label::Block(float maxWidth) const {
    const ResolvedStyle& s = Resolved();
    const bool bold = s.Keyword(PropertyId::FontWeight) == static_cast<int>(FontWeight::Bold);
    const bool wrap = s.Keyword(PropertyId::WhiteSpace) == static_cast<int>(WhiteSpace::Normal);
    return engine::text::LayOutBlock(text_, s.FontSize(), bold, maxWidth, wrap, Measurer());
}

}  // namespace engine::ui

#pragma once
#include "engine/ui/Element.h"
#include "engine/ui/TextMeasure.h"

namespace engine::ui {

// An element that shows a text. Without children it is a text leaf: its size comes from the
// measured text (through the panel's text measurer).
class Label : public Element {
public:
    explicit Label(std::string name = {}, std::string text = {});
    std::string_view TypeName() const override { return "Label"; }

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    bool HasMeasure() const override;
    engine::Vec2 Measure(float maxWidth) const override;
    // Size the text needs with no width or height limit, at the resolved font size.
    engine::Vec2 MeasureTextSize() const { return MeasureTextSizeAt(Resolved().FontSize()); }
    // The same at another font size (to try sizes before a style pass).
    engine::Vec2 MeasureTextSizeAt(float fontSize) const;
    // The text broken into lines for the content width (what drawing shows).
    std::vector<std::string> Lines(float maxWidth) const;
    // The same lines with their measured sizes, as drawing places them.
    engine::text::TextBlock Block(float maxWidth) const;

private:
    TextMeasureFn Measurer() const;
    std::string text_;
};

}  // namespace engine::ui

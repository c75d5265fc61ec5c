#pragma once
#include <string>

#include "engine/text/LineBreak.h"
#include "engine/widget/Graphic.h"

namespace engine::widget {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text placed in its rectangle by the alignment: split at '\n' and, unless told not to, wrapped
// at the rectangle's width (engine/text/LineBreak.h). With a minimum font size it shrinks, one
// unit at a time, until it fits the rectangle. The font size is in canvas units. The renderer
// draws with the game's one font family; the font name is kept for the layout's sake.
class Text : public Graphic {
public:
    Text() { SetRaycastTarget(false); }
    const std::string& GetText() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float s) { fontSize_ = s > 0 ? s : 1; }
    bool Bold() const { return bold_; }
    void SetBold(bool b) { bold_ = b; }
    const std::string& Font() const { return font_; }
    void SetFont(std::string f) { font_ = std::move(f); }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { alignment_ = a; }
    // Whether lines wrap at the rectangle's width (true, the default) or run past it.
    bool Wrap() const { return wrap_; }
    void SetWrap(bool on) { wrap_ = on; }
    // Smallest font size (canvas units) the text may shrink to so that it fits; 0 = never shrinks.
    float MinFontSize() const { return minFontSize_; }
    void SetMinFontSize(float s) { minFontSize_ = s > 0 ? s : 0; }

    // The text as it is drawn into a rectangle of `box` pixels: font size in pixels and lines.
    struct Placed {
        float fontPixels = 0;
        engine::text::TextBlock block;
    };
    Placed LayOut(Vec2 box, float pixelsPerUnit, const engine::text::MeasureFn& measure) const;

    void Draw(Renderer& renderer, Rect screenRect, float pixelsPerUnit) override;

private:
    // The last layout drawn and what it was made of: a text is broken, fitted and measured again
    // only when one of them changes, not every frame.
    struct Drawn {
        const Renderer* renderer = nullptr;
        std::string text;
        Vec2 box;
        float pixelsPerUnit = 0, fontSize = 0, minFontSize = 0;
        bool bold = false, wrap = false;
        Placed placed;
    };
    const Placed& PlacedFor(Renderer& renderer, Vec2 box, float pixelsPerUnit);

    Drawn drawn_;
    std::string text_;
    std::string font_;
    float fontSize_ = 40;
    float minFontSize_ = 0;
    bool bold_ = false;
    bool wrap_ = true;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
};

}  // namespace engine::widget

#pragma once
#include <string>

#include "engine/widget/Graphic.h"

namespace engine::widget {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A line (or lines, split at '\n') of text placed in its rectangle by the alignment. The font
// size is in canvas units. The renderer draws with the game's one font family; the font name
// is kept for the layout's sake.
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

    void Draw(Renderer& renderer, Rect screenRect, float pixelsPerUnit) override;

private:
    std::string text_;
    std::string font_;
    float fontSize_ = 40;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
};

}  // namespace engine::widget

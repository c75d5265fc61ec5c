/*
 * Lays text out in a box given in screen pixels and draws its lines. Draw asks PlacedFor for the
 * layout, which calls LayOut only when an input differs from the last one kept. Colour and
 * alignment are applied while drawing, so changing them needs no new layout.
 */
#include "engine/widget/Text.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine::widget {

Text::Placed Text::LayOut(Vec2 box, float pixelsPerUnit, const engine::text::MeasureFn& measure) const {
    Placed placed;
    placed.fontPixels = fontSize_ * pixelsPerUnit;
    if (minFontSize_ > 0 && minFontSize_ < fontSize_) {
        // Shrinks in whole canvas units, so the size the text settles on does not depend on the
        // screen's resolution.
        const float units = engine::text::FittingSize(text_, fontSize_, minFontSize_, bold_, {box.x / pixelsPerUnit, box.y / pixelsPerUnit},
                                                      wrap_, false, [&](std::string_view s, float size, bool bold) {
                                                          // Measured in pixels and handed back in units, like
                                                          // the box: at 2 pixels per unit a 400 pixel width is
                                                          // 200 units, and size 20 is measured at 40.
                                                          const Vec2 m = measure(s, size * pixelsPerUnit, bold);
                                                          return Vec2{m.x / pixelsPerUnit, m.y / pixelsPerUnit};
                                                      });
        placed.fontPixels = units * pixelsPerUnit;
    }
    placed.block = engine::text::LayOutBlock(text_, placed.fontPixels, bold_, box.x, wrap_, measure);
    return placed;
}

const Text::Placed& Text::PlacedFor(Renderer& renderer, Vec2 box, float pixelsPerUnit) {
    // One layout is kept. A new setting that LayOut reads must be both compared and stored here,
    // or a stale layout is drawn. The returned reference points into drawn_, so the next new
    // layout overwrites it.
    Drawn& d = drawn_;
    if (d.renderer == &renderer && d.text == text_ && d.box == box && d.pixelsPerUnit == pixelsPerUnit &&
        d.fontSize == fontSize_ && d.minFontSize == minFontSize_ && d.bold == bold_ && d.wrap == wrap_)
        return d.placed;
    d.renderer = &renderer;
    d.text = text_;
    d.box = box;
    d.pixelsPerUnit = pixelsPerUnit;
    d.fontSize = fontSize_;
    d.minFontSize = minFontSize_;
    d.bold = bold_;
    d.wrap = wrap_;
    d.placed = LayOut(box, pixelsPerUnit, [&renderer](std::string_view s, float size, bool bold) {
        return renderer.MeasureText(std::string(s), size, bold);
    });
    return d.placed;
}

void Text::Draw(Renderer& renderer, Rect r, float pixelsPerUnit) {
    if (text_.empty() || GetColor().a <= 0) return;
    const Placed& placed = PlacedFor(renderer, {r.w, r.h}, pixelsPerUnit);
    engine::text::PlaceLines(placed.block, r, static_cast<int>(alignment_), [&](const std::string& line, Vec2 at) {
        renderer.DrawText(line, placed.fontPixels, bold_, at, GetColor());
    });
}

}  // namespace engine::widget

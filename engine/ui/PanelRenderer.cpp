#include "engine/ui/PanelRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine::ui {
namespace {

engine::Color WithAlpha(engine::Color c, float opacity) { return {c.r, c.g, c.b, c.a * opacity}; }

std::optional<engine::Rect> Intersect(std::optional<engine::Rect> a, engine::Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return engine::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

engine::TextureId PanelRenderer::Texture(engine::Renderer& r, const BackgroundImage& image) {
    if (image.texture != 0) return image.texture;
    if (image.path.empty()) return 0;
    auto it = textures_.find(image.path);
    if (it != textures_.end()) return it->second;
    const engine::TextureId id = resolver_ ? resolver_(r, image.path) : r.LoadTexture(image.path);
    if (id == 0) engine::Log::Warning("UI image not found: " + image.path);
    textures_[image.path] = id;   // a miss is remembered too, so it is reported once
    return id;
}

void PanelRenderer::Draw(const Panel& panel, engine::Renderer& renderer, float scale) {
    if (lastRenderer_ != &renderer) {
        textures_.clear();
        lastRenderer_ = &renderer;
    }
    scale_ = scale;
    for (Element* doc : panel.Documents()) DrawElement(*doc, renderer, 1.0f, std::nullopt);
    renderer.SetClipRect(std::nullopt);
}

void PanelRenderer::DrawElement(const Element& e, engine::Renderer& r, float parentOpacity, std::optional<engine::Rect> clip) {
    const ResolvedStyle& s = e.Resolved();
    if (s.Display() == Display::None) return;
    const float opacity = parentOpacity * std::clamp(s.Opacity(), 0.0f, 1.0f);
    if (opacity <= 0.0f) return;
    engine::Rect wb = e.WorldBound();
    wb = {wb.x * scale_, wb.y * scale_, wb.w * scale_, wb.h * scale_};
    const Element::WorldTransform xf = e.ToWorld();
    const float k = scale_ * xf.sx;   // pixels per element unit (horizontal; kept uniform)

    if (s.Visibility() == Visibility::Visible) {
        // Background, then picture, then borders, then text.
        const engine::Color bg = s.BackgroundColor();
        if (bg.a > 0) {
            const float radius = std::max({s.Float(PropertyId::BorderTopLeftRadius), s.Float(PropertyId::BorderTopRightRadius),
                                           s.Float(PropertyId::BorderBottomLeftRadius), s.Float(PropertyId::BorderBottomRightRadius)}) * k;
            if (radius > 0) r.FillRoundedRect(wb, radius, WithAlpha(bg, opacity));
            else r.FillRect(wb, WithAlpha(bg, opacity));
        }
        if (const engine::TextureId tex = Texture(r, s.BackgroundImage())) {
            r.DrawTexture(tex, wb, WithAlpha(s.Col(PropertyId::BackgroundTint), opacity), std::nullopt, s.Rotate());
        }
        if (const auto* image = dynamic_cast<const Image*>(&e)) {
            if (const engine::TextureId tex = Texture(r, image->Source())) {
                const engine::Rect c = e.ContentRect();
                r.DrawTexture(tex, {wb.x + c.x * k, wb.y + c.y * k, c.w * k, c.h * k}, WithAlpha(image->Tint(), opacity),
                              std::nullopt, s.Rotate());
            }
        }
        const float bl = s.Float(PropertyId::BorderLeftWidth) * k, bt = s.Float(PropertyId::BorderTopWidth) * k;
        const float br = s.Float(PropertyId::BorderRightWidth) * k, bb = s.Float(PropertyId::BorderBottomWidth) * k;
        if (bt > 0) r.FillRect({wb.x, wb.y, wb.w, bt}, WithAlpha(s.Col(PropertyId::BorderTopColor), opacity));
        if (bb > 0) r.FillRect({wb.x, wb.y + wb.h - bb, wb.w, bb}, WithAlpha(s.Col(PropertyId::BorderBottomColor), opacity));
        if (bl > 0) r.FillRect({wb.x, wb.y + bt, bl, wb.h - bt - bb}, WithAlpha(s.Col(PropertyId::BorderLeftColor), opacity));
        if (br > 0) r.FillRect({wb.x + wb.w - br, wb.y + bt, br, wb.h - bt - bb}, WithAlpha(s.Col(PropertyId::BorderRightColor), opacity));

        if (const auto* label = dynamic_cast<const Label*>(&e); label && !label->Text().empty()) {
            const engine::Rect c = e.ContentRect();
            const float size = s.FontSize();
            const bool bold = s.Keyword(PropertyId::FontWeight) == static_cast<int>(FontWeight::Bold);
            const auto anchor = static_cast<TextAnchor>(s.Keyword(PropertyId::TextAlign));
            const int col = static_cast<int>(anchor) % 3, rowPos = static_cast<int>(anchor) / 3;
            const auto lines = label->Lines(c.w);
            const TextMeasureFn& measure = e.GetPanel() ? e.GetPanel()->TextMeasurer() : TextMeasureFn(EstimateTextSize);
            float blockH = 0;
            std::vector<engine::Vec2> sizes;
            for (const auto& line : lines) {
                sizes.push_back(measure(line, size, bold));
                blockH += sizes.back().y;
            }
            float y = c.y + (rowPos == 0 ? 0 : rowPos == 1 ? (c.h - blockH) / 2 : c.h - blockH);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const float x = c.x + (col == 0 ? 0 : col == 1 ? (c.w - sizes[i].x) / 2 : c.w - sizes[i].x);
                if (!lines[i].empty())
                    r.DrawText(lines[i], size * k, bold, {wb.x + x * k, wb.y + y * k}, WithAlpha(s.Color(), opacity));
                y += sizes[i].y;
            }
        }
    }

    std::optional<engine::Rect> childClip = clip;
    const bool clips = s.Keyword(PropertyId::Overflow) == static_cast<int>(Overflow::Hidden);
    if (clips) {
        childClip = Intersect(clip, wb);
        r.SetClipRect(childClip);
    }
    for (std::size_t i = 0; i < e.ChildCount(); ++i) DrawElement(*e.RawChild(i), r, opacity, childClip);
    if (clips) r.SetClipRect(clip);
}

}  // namespace engine::ui

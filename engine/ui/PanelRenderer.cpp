/*
 * Draws a panel by walking each document tree, parents before children, and converting element
 * units to pixels. World transform, opacity and clip are handed down the walk. The renderer's clip
 * is shared state, so code that narrows it must set back the clip it was given. Textures and
 * broken text lines are cached across frames for as long as the same renderer is used.
 */
#include "engine/ui/PanelRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/PictureFocus.h"
#include "engine/core/ImageFit.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RoundedPicture.h"

namespace engine::ui {
namespace {

engine::Color WithAlpha(engine::Color c, float opacity) { return {c.r, c.g, c.b, c.a * opacity}; }

// No first rectangle means no clip, so the second is returned as is. Rectangles that do not meet
// give an empty one, not nullopt, which would lift the clip: x spans 0 to 10 and 20 to 30 give x
// 20 and width max(0, 10 - 20) = 0.
std::optional<engine::Rect> Intersect(std::optional<engine::Rect> a, engine::Rect b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return engine::Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Boxes that only touch at an edge do not overlap.
bool Overlaps(engine::Rect a, engine::Rect b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Line caches of labels that have gone are dropped once they are this many.
constexpr std::size_t kLinesPrune = 512;

}  // namespace

// A ready texture id wins over the path, and 0 means there is nothing to draw. If a resolver is
// set, it is asked instead of the renderer's own loading.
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
    // Texture ids belong to the renderer that made them, so they cannot be carried over to
    // another.
    if (lastRenderer_ != &renderer) {
        textures_.clear();
        lines_.clear();
        lastRenderer_ = &renderer;
    }
    // Only entries whose label is gone are dropped, so the cache may stay above the limit while
    // that many labels live.
    if (lines_.size() >= kLinesPrune) std::erase_if(lines_, [](const auto& entry) { return !entry.second.label; });
    // Texts are measured at the pixel size they are drawn at: another scale measures anew.
    if (scale != scale_) lines_.clear();
    scale_ = scale;
    // In pixels, like the boxes it is compared with when no clip is set.
    area_ = {0, 0, panel.Size().x * scale, panel.Size().y * scale};
    for (Element* doc : panel.Documents()) DrawElement(*doc, doc->Parent() ? doc->Parent()->ToWorld() : Element::WorldTransform{}, renderer, 1.0f, std::nullopt);
    renderer.SetClipRect(std::nullopt);
}

// Draws one element and then its children. Opacity multiplies down the tree: 0.5 inside 0.5 draws
// at 0.25. It is applied to each element separately, so overlapping translucent children show
// through one another.
void PanelRenderer::DrawElement(const Element& e, const Element::WorldTransform& parentWorld, engine::Renderer& r,
                                float parentOpacity, std::optional<engine::Rect> clip) {
    const ResolvedStyle& s = e.Resolved();
    if (s.Display() == Display::None) return;
    const float opacity = parentOpacity * std::clamp(s.Opacity(), 0.0f, 1.0f);
    if (opacity <= 0.0f) return;
    // The mapping to the panel is carried down the walk rather than asked up the tree.
    const Element::WorldTransform world = e.ToWorldUnder(parentWorld);
    const engine::Rect layout = e.Layout();
    // The element's box in pixels: a world x of 10 at scale 2 starts at pixel 20.
    const engine::Rect wb{world.x * scale_, world.y * scale_, layout.w * world.sx * scale_, layout.h * world.sy * scale_};
    const float k = scale_ * world.sx;   // pixels per element unit (horizontal; kept uniform)
    const engine::Rect visible = clip ? *clip : area_;
    // A turned element may reach outside its box; it is always drawn.
    const bool inView = s.Rotate() != 0 || Overlaps(wb, visible);
    const bool clips = s.Keyword(PropertyId::Overflow) == static_cast<int>(Overflow::Hidden);
    // Nothing of a clipping element outside the view can show, children included.
    if (clips && !inView) return;

    // Only the element's own drawing is skipped here. Its children are still walked, because they
    // may be visible themselves or lie outside this box.
    if (inView && s.Visibility() == Visibility::Visible) {
        DrawBox(e, r, wb, k, opacity, clip);
        if (const auto* label = dynamic_cast<const Label*>(&e); label && !label->Text().empty()) DrawText(*label, r, wb, k, opacity);
    }

    std::optional<engine::Rect> childClip = clip;
    if (clips) {
        // Intersected with the clip from above, so a nested clipping element can narrow the
        // visible area but never widen it.
        childClip = Intersect(clip, wb);
        r.SetClipRect(childClip);
    }
    for (std::size_t i = 0; i < e.ChildCount(); ++i) DrawElement(*e.RawChild(i), world, r, opacity, childClip);
    // Siblings drawn next must get the outer clip back.
    if (clips) r.SetClipRect(clip);
}

void PanelRenderer::DrawBox(const Element& e, engine::Renderer& r, engine::Rect wb, float k, float opacity,
                            std::optional<engine::Rect> clip) {
    // Background, then picture, then borders.
    const ResolvedStyle& s = e.Resolved();
    // Top left, top right, bottom left, bottom right.
    const float radii[4] = {s.Float(PropertyId::BorderTopLeftRadius) * k, s.Float(PropertyId::BorderTopRightRadius) * k,
                            s.Float(PropertyId::BorderBottomLeftRadius) * k, s.Float(PropertyId::BorderBottomRightRadius) * k};
    // The largest corner decides whether the box counts as rounded at all; zero means four square
    // corners.
    const float radius = std::max({radii[0], radii[1], radii[2], radii[3]});
    const engine::Color bg = s.BackgroundColor();
    if (bg.a > 0) {
        if (radius <= 0) r.FillRect(wb, WithAlpha(bg, opacity));
        else if (radii[0] == radius && radii[1] == radius && radii[2] == radius && radii[3] == radius)
            r.FillRoundedRect(wb, radius, WithAlpha(bg, opacity));
        else FillCorners(r, wb, radii, WithAlpha(bg, opacity), clip);
    }
    if (const engine::TextureId tex = Texture(r, s.BackgroundImage())) {
        const auto fit = static_cast<engine::ImageFit>(s.Keyword(PropertyId::BackgroundSize));
        // Stretch keeps this default: the whole texture over the whole box, with no size or focus
        // lookup.
        engine::FittedImage f{wb, {}};
        std::optional<engine::Rect> src;
        if (fit != engine::ImageFit::Stretch) {
            const engine::TextureSize ts = r.GetTextureSize(tex);
            // The focus is looked up by path, so a background given as a ready texture has none.
            const std::optional<engine::Rect> focus =
                s.BackgroundImage().path.empty() ? std::nullopt : engine::PictureFocus(s.BackgroundImage().path);
            f = engine::FitImage({float(ts.width), float(ts.height)}, wb, fit, focus, e.PictureAim());
            src = f.src;
        }
        const engine::Color tint = WithAlpha(s.Col(PropertyId::BackgroundTint), opacity);
        // A rounded box's opaque picture (a photo) keeps to its corners. Art with transparent
        // corners of its own keeps its shape uncut, and a turning picture (a spinner) is not cut.
        if (radius > 0 && s.Rotate() == 0 && r.IsOpaque(tex)) DrawRoundedPicture(r, tex, f.dst, src, wb, radii, tint);
        else r.DrawTexture(tex, f.dst, tint, src, s.Rotate());
    }
    if (const auto* image = dynamic_cast<const Image*>(&e)) {
        if (const engine::TextureId tex = Texture(r, image->Source())) {
            // Unlike the background, an Image's picture fills the content box and is always
            // stretched to it. The content rectangle is relative to the element, hence the offset
            // by wb.
            const engine::Rect c = e.ContentRect();
            r.DrawTexture(tex, {wb.x + c.x * k, wb.y + c.y * k, c.w * k, c.h * k}, WithAlpha(image->Tint(), opacity),
                          std::nullopt, s.Rotate());
        }
    }
    const float bl = s.Float(PropertyId::BorderLeftWidth), bt = s.Float(PropertyId::BorderTopWidth);
    const float br = s.Float(PropertyId::BorderRightWidth), bb = s.Float(PropertyId::BorderBottomWidth);
    const engine::Color colour = s.Col(PropertyId::BorderTopColor);
    // Widths are compared in element units, before scaling. One differing side or colour sends all
    // four to DrawBorders, which draws straight strips.
    const bool even = bl == bt && br == bt && bb == bt && s.Col(PropertyId::BorderLeftColor) == colour &&
                      s.Col(PropertyId::BorderRightColor) == colour && s.Col(PropertyId::BorderBottomColor) == colour;
    if (radius > 0 && even && bt > 0) {
        // The same border all round follows the rounded background.
        r.DrawRoundedOutline(wb, radius, bt * k, WithAlpha(colour, opacity));
        // Leaving here keeps the straight strips from being drawn over the outline.
        return;
    }
    DrawBorders(s, r, wb, k, opacity);
}

void PanelRenderer::FillCorners(engine::Renderer& r, engine::Rect wb, const float radii[4], engine::Color colour,
                                std::optional<engine::Rect> clip) {
    // Each quarter of the box is the box rounded with its own corner's radius, cut to that
    // quarter. The quarters meet on whole pixels, so no pixel is drawn twice.
    const float x0 = std::round(wb.x), y0 = std::round(wb.y), x1 = std::round(wb.x + wb.w), y1 = std::round(wb.y + wb.h);
    // An odd size gives one half the extra pixel: from 0 to 101 the middle is round(50.5) = 51, so
    // the halves are 51 and 50 wide.
    const float mx = std::round((x0 + x1) / 2), my = std::round((y0 + y1) / 2);
    // The order must match that of radii: top left, top right, bottom left, bottom right.
    const engine::Rect quarters[4] = {{x0, y0, mx - x0, my - y0}, {mx, y0, x1 - mx, my - y0},
                                      {x0, my, mx - x0, y1 - my}, {mx, my, x1 - mx, y1 - my}};
    for (int q = 0; q < 4; ++q) {
        // In a box one pixel wide the middle rounds onto the right edge, which leaves the right
        // quarters empty.
        if (quarters[q].w <= 0 || quarters[q].h <= 0) continue;
        // Joined with the caller's clip, so a quarter cannot paint outside a clipping ancestor.
        r.SetClipRect(Intersect(clip, quarters[q]));
        if (radii[q] <= 0) r.FillRect(quarters[q], colour);
        else r.FillRoundedRect({x0, y0, x1 - x0, y1 - y0}, radii[q], colour);
    }
    r.SetClipRect(clip);
}

// Top and bottom strips take the full width and the side strips fit between them, so translucent
// borders are not blended twice at the corners. In a box 100 high with a top of 2 and a bottom of
// 4, the sides start at 2 and are 94 high.
void PanelRenderer::DrawBorders(const ResolvedStyle& s, engine::Renderer& r, engine::Rect wb, float k, float opacity) {
    const float bl = s.Float(PropertyId::BorderLeftWidth) * k, bt = s.Float(PropertyId::BorderTopWidth) * k;
    const float br = s.Float(PropertyId::BorderRightWidth) * k, bb = s.Float(PropertyId::BorderBottomWidth) * k;
    if (bt > 0) r.FillRect({wb.x, wb.y, wb.w, bt}, WithAlpha(s.Col(PropertyId::BorderTopColor), opacity));
    if (bb > 0) r.FillRect({wb.x, wb.y + wb.h - bb, wb.w, bb}, WithAlpha(s.Col(PropertyId::BorderBottomColor), opacity));
    if (bl > 0) r.FillRect({wb.x, wb.y + bt, bl, wb.h - bt - bb}, WithAlpha(s.Col(PropertyId::BorderLeftColor), opacity));
    if (br > 0) r.FillRect({wb.x + wb.w - br, wb.y + bt, br, wb.h - bt - bb}, WithAlpha(s.Col(PropertyId::BorderRightColor), opacity));
}

// Returns the label's broken lines, from the cache if nothing they depend on has changed. Width
// and sizes are in element units. The result refers into lines_, so it must be used before the
// cache is cleared.
const PanelRenderer::TextLines& PanelRenderer::LinesOf(const Label& label, float width) {
    const ResolvedStyle& s = label.Resolved();
    const float size = s.FontSize();
    const bool bold = s.Keyword(PropertyId::FontWeight) == static_cast<int>(FontWeight::Bold);
    const bool wrap = s.Keyword(PropertyId::WhiteSpace) == static_cast<int>(WhiteSpace::Normal);
    // A new entry is created empty, and its null label fails the test below. The same test catches
    // a new label that sits at the address of a destroyed one.
    TextLines& t = lines_[&label];
    // The same label with the same text, font and width breaks the same way: measured once.
    if (t.label.Get() == &label && t.text == label.Text() && t.size == size && t.width == width && t.bold == bold &&
        t.wrap == wrap)
        return t;
    t.label = const_cast<Label&>(label).Self();
    t.text = label.Text();
    t.size = size;
    t.width = width;
    t.bold = bold;
    t.wrap = wrap;
    t.block = label.Block(width);
    return t;
}

// Lines are placed in element units and scaled only when drawn. With k = 2 and the box at pixel
// 100, a line at x = 5 in size 16 is drawn at pixel 110 in size 32.
void PanelRenderer::DrawText(const Label& label, engine::Renderer& r, engine::Rect wb, float k, float opacity) {
    const ResolvedStyle& s = label.Resolved();
    const engine::Rect c = label.ContentRect();
    const TextLines& t = LinesOf(label, c.w);
    const auto anchor = static_cast<TextAnchor>(s.Keyword(PropertyId::TextAlign));
    engine::text::PlaceLines(t.block, c, static_cast<int>(anchor), [&](const std::string& line, engine::Vec2 at) {
        r.DrawText(line, t.size * k, t.bold, {wb.x + at.x * k, wb.y + at.y * k}, WithAlpha(s.Color(), opacity));
    });
}

}  // namespace engine::ui

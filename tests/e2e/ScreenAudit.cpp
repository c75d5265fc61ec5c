/*
 * Measures the layout the running game has on screen and returns a list of problems, each with a
 * path, a kind and a sentence. One Auditor does the work: it walks the interface documents, then
 * the widget canvases, and checks boxes and text blocks by geometry alone. On the way both walks
 * note which textures carry a focus. When the options ask for it, a last pass draws the screen
 * without its texts and judges contrast from the pixels and faces from the drawn boxes. That pass
 * has to come last, because the focus check only knows the pictures the walks have noted.
 */
#include "ScreenAudit.h"

#include "ScreenDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

#include "engine/assets/PictureFocus.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIDocument.h"
#include "engine/widget/Canvas.h"
#include "engine/widget/Image.h"
#include "engine/widget/Layout.h"
#include "engine/widget/Text.h"

namespace screenaudit {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::Element;
using engine::ui::PropertyId;

// Rounds to whole pixels for the messages only; the checks compare the unrounded floats, so an
// excess of 1.4 px is reported as 1 px.
std::string Px(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
    return buf;
}

std::string Box(Rect r) { return Px(r.w) + "x" + Px(r.h) + " px at (" + Px(r.x) + ", " + Px(r.y) + ")"; }

Rect Scaled(Rect r, float k) { return {r.x * k, r.y * k, r.w * k, r.h * k}; }

// Boxes that do not meet give a width or height of zero, never a negative one, so callers can test
// the result with Empty or multiply its sides into an area.
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Half a pixel or less in either direction counts as nothing to see, which drops the slivers that
// clipping and scaling leave behind.
bool Empty(Rect r) { return r.w <= 0.5f || r.h <= 0.5f; }

// Starts from nothing rather than from a zero rectangle, which would pull the bounds to the
// screen's top left corner.
Rect Union(std::optional<Rect> a, Rect b) {
    if (!a) return b;
    const float x0 = std::min(a->x, b.x), y0 = std::min(a->y, b.y);
    const float x1 = std::max(a->x + a->w, b.x + b.w), y1 = std::max(a->y + a->h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// How far `inner` sticks out of `outer` on each side, as text ("" when it does not).
std::string Overflow(Rect inner, Rect outer, float tolerance) {
    // Positive means sticking out. An inner box from x -5 to 95 in an outer one from 0 to 90 gives
    // 5 on the left and 5 on the right, so with a tolerance of 1 the text reads "5 px left, 5 px
    // right".
    const float left = outer.x - inner.x, top = outer.y - inner.y;
    const float right = (inner.x + inner.w) - (outer.x + outer.w), bottom = (inner.y + inner.h) - (outer.y + outer.h);
    std::string out;
    auto side = [&](float v, const char* name) {
        if (v > tolerance) out += (out.empty() ? "" : ", ") + Px(v) + " px " + name;
    };
    side(left, "left");
    side(right, "right");
    side(top, "over the top");
    side(bottom, "below the bottom");
    return out;
}

// Holds the state of one audit. The options and the renderer are references, so both must outlive
// it, and it is filled as an aggregate, so the order of its data members matters to AuditScreen.
struct Auditor {
    const Options& options;
    Rect screen;
    engine::Renderer& renderer;
    std::vector<Problem> problems;

    // Spanning the screen in one direction is enough: on a 1080 x 1920 screen a header 1080 wide
    // and 200 tall is full bleed. Such boxes may run under the safe area's margins and count
    // neither as holders of text nor as covers over it.
    bool FullBleed(Rect r) const {
        const float t = options.tolerance;
        return (r.x <= screen.x + t && r.x + r.w >= screen.x + screen.w - t) ||
               (r.y <= screen.y + t && r.y + r.h >= screen.y + screen.h - t);
    }

    // A box that leaves the screen is reported for that alone, so one misplaced box does not also
    // give a safe area problem. Full-bleed boxes are excused from the safe area but not from the
    // screen's edges.
    void CheckBox(const std::string& path, Rect visible) {
        if (std::string out = Overflow(visible, screen, options.tolerance); !out.empty()) {
            problems.push_back({path, "screen", "box " + Box(visible) + " leaves the screen by " + out});
        } else if (!FullBleed(visible)) {
            if (std::string safe = Overflow(visible, options.safeArea, options.tolerance); !safe.empty())
                problems.push_back({path, "safe area", "box " + Box(visible) + " leaves the safe area " + Box(options.safeArea) + " by " + safe});
        }
    }

    struct Holder {
        std::string path;
        Rect box;
    };
    // `on`: the box the text is written on (its own when it draws a background, else the
    // innermost holder); `em`: the drawn font size.
    void CheckText(const std::string& path, Rect text, Rect own, std::optional<Rect> clip, const std::vector<Holder>& holders,
                   const Holder* on = nullptr, float em = 0) {
        // The whole text is held against its own box before any clipping, so a label too long for
        // its box is found even where a scroll area cuts off the excess. The return keeps one
        // fault from being reported again for each holder.
        if (std::string out = Overflow(text, own, options.tolerance); !out.empty()) {
            problems.push_back({path, "text", "text " + Box(text) + " overflows its box " + Box(own) + " by " + out});
            return;
        }
        // Holders are compared with the part left after clipping, since letters cut away by a clip
        // cannot be seen spilling out of anything.
        const Rect seen = clip ? Intersect(text, *clip) : text;
        if (Empty(seen)) return;
        for (const Holder& h : holders)
            if (std::string out = Overflow(seen, h.box, options.tolerance); !out.empty()) {
                problems.push_back({path, "text", "text " + Box(seen) + " spills out of " + h.path + " " + Box(h.box) + " by " + out});
                return;
            }
        // Only a text wholly in view: a half-scrolled one is judged where it stops.
        if (!on || (clip && Overflow(text, *clip, 0).size())) return;
        // The gap wanted grows with the drawn font: at 36 px it is 12 px, and with a tolerance of
        // 1 a gap of 11 px still passes. The narrower side decides, so text pushed to one edge
        // fails however much room the other side has.
        const float need = em * kInsetEm;
        const float left = text.x - on->box.x, right = on->box.x + on->box.w - (text.x + text.w);
        if (std::min(left, right) < need - options.tolerance)
            problems.push_back({path, "inset", "text " + Box(text) + " keeps only " + Px(std::min(left, right)) + " px of " + on->path + " " +
                                                   Box(on->box) + " clear beside it (" + Px(need) + " px wanted)"});
    }

    // A text keeps a third of its font size clear of the left and right edges of the pill or
    // card it is written on, so no letter touches the edge.
    static constexpr float kInsetEm = 1.0f / 3.0f;

    // What was written so far in the document being walked, to find boxes drawn over it.
    struct Written {
        std::string path;
        Rect text;
    };
    // Filled in drawing order by Walk and cleared for each document, so a box is compared only
    // with texts written before it in the same document.
    std::vector<Written> written;

    // A box drawn after a text and over it (a badge, a pointer, even one the text's own element
    // holds) hides letters; backdrops are checked on their own.
    void CheckCover(const std::string& path, Rect visible) {
        // The overlap must exceed the tolerance both ways, so a box that merely touches a line
        // passes. A text from (10, 10) to (210, 50) and a badge from (200, 0) to (240, 20) share
        // 10 x 10 px, which is reported at a tolerance of 1.
        if (FullBleed(visible)) return;
        for (const Written& w : written) {
            const Rect overlap = Intersect(w.text, visible);
            if (overlap.w > options.tolerance && overlap.h > options.tolerance)
                problems.push_back({path, "cover", "box " + Box(visible) + " covers " + Px(overlap.w) + "x" + Px(overlap.h) + " px of the text of " + w.path});
        }
    }

    // ---- interface documents

    static std::string Step(const Element& e) {
        // Falls back to the type and the first class when an element has no name, so a path can
        // still be followed in the document, though siblings may then share it.
        if (!e.Name().empty()) return e.Name();
        std::string s(e.TypeName());
        if (!e.Classes().empty()) s += "." + e.Classes().front();
        return s;
    }

    // Visits an element before its children, in child order, which is what lets `written` stand
    // for the texts already drawn. The clip and the holders are passed by value, so what one
    // branch adds is not seen by its siblings; `k` turns panel units into screen pixels.
    void Walk(const Element& e, float k, const std::string& parentPath, float parentOpacity, std::optional<Rect> clip,
              std::vector<Holder> holders, bool isRoot) {
        const engine::ui::ResolvedStyle& s = e.Resolved();
        if (s.Display() == engine::ui::Display::None) return;
        // Opacity multiplies down the tree: 0.1 inside 0.1 inside 0.5 leaves 0.005, and the whole
        // subtree is skipped as invisible.
        const float opacity = parentOpacity * std::clamp(s.Opacity(), 0.0f, 1.0f);
        if (opacity <= 0.01f) return;
        const std::string path = parentPath.empty() ? Step(e) : parentPath + "/" + Step(e);
        const Element::WorldTransform xf = e.ToWorld();
        const Rect box = Scaled(e.WorldBound(), k);
        const Rect visible = clip ? Intersect(box, *clip) : box;
        // Unlike a display of none, hidden visibility silences only this element's own checks; the
        // walk still goes into its children, which may be visible themselves.
        const bool shown = s.Visibility() == engine::ui::Visibility::Visible;
        const auto* label = dynamic_cast<const engine::ui::Label*>(&e);
        const auto* image = dynamic_cast<const engine::ui::Image*>(&e);
        const bool background = s.BackgroundColor().a > 0.01f || !s.BackgroundImage().IsNone();
        bool border = false;
        for (auto [width, colour] : {std::pair{PropertyId::BorderLeftWidth, PropertyId::BorderLeftColor},
                                     std::pair{PropertyId::BorderTopWidth, PropertyId::BorderTopColor},
                                     std::pair{PropertyId::BorderRightWidth, PropertyId::BorderRightColor},
                                     std::pair{PropertyId::BorderBottomWidth, PropertyId::BorderBottomColor}})
            border |= s.Float(width) > 0 && s.Col(colour).a > 0.01f;
        const bool text = label && !label->Text().empty() && s.Color().a > 0.01f;
        if (shown && s.BackgroundImage().texture != 0 && !s.BackgroundImage().path.empty()) {
            if (auto focus = engine::PictureFocus(s.BackgroundImage().path)) focused[s.BackgroundImage().texture] = {path, *focus};
        }
        const bool draws = shown && (background || border || text || (image && !image->Source().IsNone()));
        // Runs before this element's own text is added to `written`; otherwise a label with a
        // background would be reported as covering its own letters.
        if (draws && !Empty(visible)) {
            CheckBox(path, visible);
            CheckCover(path, visible);
        }

        if (shown && text) {
            // Combines the panel's scale with the element's own transform. The horizontal scale
            // serves both axes, so positions and font size are worked out for uniform scaling.
            const float kk = k * xf.sx;
            const engine::Rect c = e.ContentRect();
            const float size = s.FontSize();
            const bool bold = s.Keyword(PropertyId::FontWeight) == static_cast<int>(engine::ui::FontWeight::Bold);
            const int anchor = s.Keyword(PropertyId::TextAlign);
            // The alignment keyword counts nine anchors row by row, so 5 gives column 2 and row 1:
            // right-aligned, halfway down.
            const int col = anchor % 3, row = anchor / 3;
            // Lines are broken at the unscaled content width, in layout units, and only then
            // measured at the size on screen, so the breaks do not change with the scale.
            const auto lines = label->Lines(c.w);
            std::vector<Vec2> sizes;
            float blockH = 0;
            for (const auto& line : lines) {
                sizes.push_back(renderer.MeasureText(line, size * kk, bold));
                blockH += sizes.back().y;
            }
            const float cx = box.x + c.x * kk, cy = box.y + c.y * kk, cw = c.w * kk, ch = c.h * kk;
            // Places the block of lines as a whole: 40 px of lines in a content height of 100 px
            // start 30 px down when centred. A block taller than its content starts above it when
            // centred, which shows up as overflow at the top and the bottom.
            float y = cy + (row == 0 ? 0 : row == 1 ? (ch - blockH) / 2 : ch - blockH);
            std::optional<Rect> drawn;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const float x = cx + (col == 0 ? 0 : col == 1 ? (cw - sizes[i].x) / 2 : cw - sizes[i].x);
                // Blank lines still move `y` on but add nothing to the bounds, as they have no
                // letters to overflow or be covered.
                if (!lines[i].empty()) drawn = Union(drawn, {x, y, sizes[i].x, sizes[i].y});
                y += sizes[i].y;
            }
            if (drawn && !Empty(clip ? Intersect(*drawn, *clip) : *drawn)) {
                const Holder own{path, box};
                // Holders are pushed on the way down, so the last one is the innermost; the canvas
                // walk builds its list the other way round and takes the first.
                const Holder* on = background ? &own : holders.empty() ? nullptr : &holders.back();
                CheckText(path, *drawn, box, clip, holders, on, size * kk);
                written.push_back({path, clip ? Intersect(*drawn, *clip) : *drawn});
            }
        }

        // Done after the element's own text has been checked, because CheckText already compares
        // that text with its own box. The root and full-bleed boxes are left out: they are
        // backdrops, not cards a text must stay inside.
        if (shown && background && !isRoot && !FullBleed(box)) holders.push_back({path, box});
        // Takes effect for the children only; the element itself was measured against its
        // ancestors' clip. Nested clips narrow each other and never widen.
        if (s.Keyword(PropertyId::Overflow) == static_cast<int>(engine::ui::Overflow::Hidden)) clip = clip ? Intersect(*clip, box) : box;
        for (std::size_t i = 0; i < e.ChildCount(); ++i) Walk(*e.RawChild(i), k, path, opacity, clip, holders, false);
    }

    void Documents() {
        // Several documents can share one panel, and the panel lists all its document roots, so
        // each settings object is handled once. Without this, shared documents would be walked,
        // and their problems reported, once per document.
        std::set<const engine::ui::PanelSettings*> seen;
        for (auto& doc : engine::SceneManager::FindObjectsOfType<engine::ui::UIDocument>()) {
            auto settings = doc->SharedSettings();
            if (!settings || !seen.insert(settings.get()).second) continue;
            const float k = settings->Scale();
            for (Element* root : settings->GetPanel().Documents()) {
                written.clear();
                Walk(*root, k, "", 1.0f, std::nullopt, {}, true);
            }
        }
    }

    // ---- widget canvases

    bool Bleeds(engine::GameObject& object) const {
        // Begins with the object itself, so naming a parent in `bleeding` exempts its whole
        // subtree. An exempt graphic is not recorded as drawn either, so it never holds text.
        for (engine::GameObject* o = &object; o; o = o->GetTransform().Parent().Get())
            if (options.bleeding.count(o->Name())) return true;
        return false;
    }

    static std::string WidgetPath(engine::GameObject& object) {
        std::string path = object.Name();
        for (engine::GameObject* o = object.GetTransform().Parent().Get(); o; o = o->GetTransform().Parent().Get())
            path = o->Name() + "/" + path;
        return path;
    }

    void Canvases() {
        for (auto& canvas : engine::SceneManager::FindObjectsOfType<engine::widget::Canvas>()) {
            const float k = canvas->ScaleFactor();
            // Every drawn rectangle by its object, to find what a text is written on.
            std::vector<std::pair<engine::GameObject*, Rect>> drawn;
            // Draw order matters here, since a text can only find holders that were recorded in
            // `drawn` before it.
            for (auto& ref : canvas->GraphicsInDrawOrder()) {
                engine::widget::Graphic* g = ref.Get();
                if (!g || g->GetColor().a <= 0.01f) continue;
                engine::GameObject& object = g->GetGameObject();
                if (Bleeds(object)) continue;
                const Rect box = canvas->CanvasToScreen(engine::widget::FrameOf(object).World());
                const std::string path = WidgetPath(object);
                if (auto* text = dynamic_cast<engine::widget::Text*>(g)) {
                    if (text->GetText().empty()) continue;
                    CheckBox(path, box);
                    // The text lays itself out in screen pixels with the renderer's own measuring,
                    // so the line sizes and font size that come back can be compared with the
                    // boxes without further scaling.
                    const auto placed = text->LayOut({box.w, box.h}, k, [this](std::string_view t, float size, bool bold) {
                        return renderer.MeasureText(std::string(t), size, bold);
                    });
                    const int a = static_cast<int>(text->Alignment());
                    const int col = a % 3, row = a / 3;
                    float y = box.y + (row == 0 ? 0 : row == 1 ? (box.h - placed.block.size.y) / 2 : box.h - placed.block.size.y);
                    std::optional<Rect> block;
                    for (const auto& line : placed.block.lines) {
                        const float x = box.x + (col == 0 ? 0 : col == 1 ? (box.w - line.size.x) / 2 : box.w - line.size.x);
                        if (!line.text.empty()) block = Union(block, {x, y, line.size.x, line.size.y});
                        y += line.size.y;
                    }
                    std::vector<Holder> holders;
                    // Climbs from the parent upwards, so the nearest drawn ancestor comes first.
                    // Siblings are not considered: a text laid over a neighbouring image is not
                    // held to that image's box.
                    for (engine::GameObject* o = object.GetTransform().Parent().Get(); o; o = o->GetTransform().Parent().Get())
                        for (auto& [holder, rect] : drawn)
                            if (holder == o && !FullBleed(rect)) holders.push_back({WidgetPath(*o), rect});
                    // Written on the nearest drawn parent that is not a backdrop.
                    const Holder* on = holders.empty() ? nullptr : &holders.front();
                    if (block) CheckText(path, *block, box, std::nullopt, holders, on, placed.fontPixels);
                    continue;
                }
                Rect part = box;
                if (auto* image = dynamic_cast<engine::widget::Image*>(g)) {
                    // A partly filled image is judged by the part that shows, so a bar's unfilled
                    // end may lie off the screen. The full box is what gets recorded below, so a
                    // text on the bar has the whole bar as its holder.
                    part = image->FilledPart(box);
                    if (image->Texture() != 0 && !image->Sprite().empty())
                        if (auto focus = engine::PictureFocus(image->Sprite())) focused[image->Texture()] = {path, *focus};
                }
                if (auto* raw = dynamic_cast<engine::widget::RawImage*>(g); raw && raw->Texture() == 0) continue;
                if (Empty(part)) continue;
                CheckBox(path, part);
                drawn.push_back({&object, box});
            }
        }
    }

    // ---- what the screen shows (texts against what lies under them, pictures' faces)

    // Pictures that carry a focus, by texture: the element that shows it and the focus.
    struct Focused {
        std::string path;
        Rect focus;  // fractions of the picture
    };
    // Keyed by texture because the drawn boxes of the last pass know their texture but not their
    // element. When two elements show the same texture, the one walked later gives the path.
    std::map<engine::TextureId, Focused> focused;

    // WCAG's relative luminance of an sRGB colour (0..1 channels).
    static double Luminance(double r, double g, double b) {
        auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    }
    // The order of the arguments does not matter. The result runs from 1 for equal luminances to
    // 21 for white on black, 1.05 / 0.05.
    static double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

    // A box drawn over much of `r` after `order` (a badge, a sheet, a modal's dimming): what is
    // under it is not what the player reads the text or sees the face against.
    bool CoveredLater(Rect r, std::size_t order, const ScreenDrawing& d, float share) const {
        // One box must cover the share alone; several small ones are not added up. With a share of
        // 0.5, a text of 200 x 40 px counts as covered once a single later box overlaps 4000
        // square px of it. Boxes fainter than 0.2 are ignored.
        for (const DrawnBox& b : d.boxes) {
            if (b.order <= order || b.alpha < 0.2f) continue;
            const Rect o = Intersect(r, b.rect);
            if (o.w * o.h >= share * r.w * r.h) return true;
        }
        return false;
    }

    // Texts: at least 4.5:1 against what lies under them (3:1 for large text) over nine tenths
    // of their lines' area.
    void CheckContrast(const ScreenDrawing& d) {
        // Layout units: every screen is laid out for at least 1080 x 1920 of them.
        const float unit = std::min(screen.w / 1080.0f, screen.h / 1920.0f);
        for (const DrawnText& t : d.texts) {
            if (t.color.a <= 0.05f || Empty(t.box) || CoveredLater(t.box, t.order, d, 0.5f)) continue;
            // Takes the size back to layout units so the limits hold at any resolution: on a 540 x
            // 960 screen the unit is 0.5, so text drawn at 36 px counts as 72 units and is large.
            const float units = t.size / unit;
            const bool large = units >= kLargeTextUnits || (t.bold && units >= kLargeBoldTextUnits);
            const double need = large ? 3.0 : 4.5;
            std::vector<double> ratios;
            // Clamped to the picture, because a text may hang partly off the screen and the pixel
            // index below is not checked.
            const int x0 = std::max(0, static_cast<int>(t.box.x)), x1 = std::min(d.width, static_cast<int>(t.box.x + t.box.w));
            const int y0 = std::max(0, static_cast<int>(t.box.y)), y1 = std::min(d.height, static_cast<int>(t.box.y + t.box.h));
            // The sampling grid follows the letters: 36 px text is sampled every 3 px, and
            // anything under 24 px at every pixel.
            const int step = std::max(1, static_cast<int>(t.size / 12));
            for (int y = y0; y < y1; y += step)
                for (int x = x0; x < x1; x += step) {
                    const std::uint8_t* p = &d.pixels[(static_cast<std::size_t>(y) * d.width + x) * 4];
                    const double br = p[0] / 255.0, bg = p[1] / 255.0, bb = p[2] / 255.0, a = t.color.a;
                    const double under = Luminance(br, bg, bb);
                    // Translucent text is first mixed with the pixel beneath it, as the player
                    // sees the blend; at an alpha of 0.5, white on black is judged as mid grey.
                    const double text = Luminance(t.color.r * a + br * (1 - a), t.color.g * a + bg * (1 - a), t.color.b * a + bb * (1 - a));
                    ratios.push_back(Contrast(text, under));
                }
            if (ratios.empty()) continue;
            std::sort(ratios.begin(), ratios.end());
            // Sorted ascending, so this skips the lowest tenth: of 200 samples the 20 worst are
            // passed over and the 21st decides. With fewer than ten samples the index is 0 and the
            // very worst decides.
            const double worst = ratios[ratios.size() / 10];
            if (worst + 1e-9 < need) {
                char buf[64];
                std::snprintf(buf, sizeof buf, "%.2f:1", worst);
                problems.push_back({"text \"" + t.text + "\"", "contrast",
                                    "contrast " + std::string(buf) + " against what lies under it at " + Box(t.box) + " (" +
                                        (large ? "3" : "4.5") + ":1 wanted for " + Px(units) + "-unit" + (t.bold ? " bold" : "") + " text)"});
            }
        }
    }

    // Pictures that carry a focus (a photo's face): all of it in view (but for a fiftieth), inside the part
    // of the picture drawn, on the screen and not under a box drawn over it (a picture behind
    // play, named in the options' `playBackdrops`, only inside the part drawn). A picture
    // behind a box that (nearly) fills the screen, a modal's dimming, is not judged. A picture drawn in
    // pieces (rounded corners) counts as one.
    void CheckFocus(const ScreenDrawing& d) {
        struct Shown {
            engine::TextureId texture;
            float sx, sy, ox, oy;  // picture pixels to screen
            Rect rect;             // the pieces' bounds on the screen
            // Only boxes with an order above `last` can hide the picture, so the picture's own
            // pieces never count as covering one another.
            std::size_t first, last;
        };
        std::vector<Shown> shown;
        for (const DrawnBox& b : d.boxes) {
            if (b.kind != DrawnBox::Kind::Picture || b.alpha < 0.5f || !focused.count(b.texture) || b.src.w <= 0 || b.src.h <= 0) continue;
            // Finds the scale and where the picture's pixel (0, 0) would land. A piece cut from x
            // 100, 200 wide, and drawn at x 50, 100 wide, has a scale of 0.5 and an origin of 0;
            // another piece of the same picture gives the same numbers, which is how pieces are
            // matched.
            const float sx = b.dst.w / b.src.w, sy = b.dst.h / b.src.h, ox = b.dst.x - b.src.x * sx, oy = b.dst.y - b.src.y * sy;
            auto same = std::find_if(shown.begin(), shown.end(), [&](const Shown& s) {
                return s.texture == b.texture && std::abs(s.sx - sx) < 1e-3f && std::abs(s.sy - sy) < 1e-3f &&
                       std::abs(s.ox - ox) < 1 && std::abs(s.oy - oy) < 1;
            });
            if (same == shown.end()) shown.push_back({b.texture, sx, sy, ox, oy, b.rect, b.order, b.order});
            else same->rect = Union(same->rect, b.rect), same->last = b.order;
        }
        for (const Shown& p : shown) {
            const Focused& f = focused.at(p.texture);
            bool behindModal = false;
            for (const DrawnBox& c : d.boxes)
                behindModal |= c.order > p.last && c.alpha >= 0.3f && c.rect.w * c.rect.h >= 0.9f * screen.w * screen.h;
            if (behindModal) continue;
            bool backdrop = false;
            // The slashes at both ends make the name match whole steps of the path: "play" is
            // found in "root/play/photo" but not in "root/playground/photo".
            for (const std::string& name : options.playBackdrops) backdrop |= ("/" + f.path + "/").find("/" + name + "/") != std::string::npos;
            const engine::TextureSize size = renderer.GetTextureSize(p.texture);
            // The focus is given in fractions of the picture, so it goes through the texture's
            // size to picture pixels and from there to the screen. The result may lie outside the
            // part drawn when the picture is cropped.
            const Rect face{p.ox + f.focus.x * size.width * p.sx, p.oy + f.focus.y * size.height * p.sy, f.focus.w * size.width * p.sx,
                            f.focus.h * size.height * p.sy};
            const Rect seen = Intersect(p.rect, screen);
            constexpr int kSamples = 24;
            int visible = 0;
            for (int j = 0; j < kSamples; ++j)
                for (int i = 0; i < kSamples; ++i) {
                    // Samples sit at the centres of a 24 x 24 grid over the face. Counting points
                    // handles overlapping covers without subtracting any area twice.
                    const float x = face.x + (i + 0.5f) * face.w / kSamples, y = face.y + (j + 0.5f) * face.h / kSamples;
                    const auto inside = [&](Rect r) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; };
                    if (!inside(seen)) continue;
                    bool hidden = false;
                    if (!backdrop)
                        for (const DrawnBox& c : d.boxes) hidden |= c.order > p.last && c.alpha >= 0.5f && inside(c.rect);
                    visible += !hidden;
                }
            const float share = static_cast<float>(visible) / (kSamples * kSamples);
            // Of the 576 samples at least 565 must be visible: 565 gives 0.981 and passes, 564
            // gives 0.979 and fails.
            if (share < kFocusInView)
                problems.push_back({f.path, "focus",
                                    "only " + Px(share * 100) + "% of the picture's face " + Box(face) + " is in view (" +
                                        Px(kFocusInView * 100) + "% wanted)"});
        }
    }

    // WCAG's large text, 18 pt (14 pt bold), on a 1080-unit screen taken as a phone 360 points wide.
    static constexpr float kLargeTextUnits = 72.0f;
    // 14 pt is about 18.67 CSS pixels, and three layout units to each of those make 56; 18 pt is
    // 24 pixels and so 72 units.
    static constexpr float kLargeBoldTextUnits = 56.0f;
    static constexpr float kFocusInView = 0.98f;

    void Drawn() {
        const ScreenDrawing d = DrawScreenWithoutTexts();
        // Without a picture of the expected size, four bytes a pixel, neither check runs and no
        // problem is added, so an audit with nothing drawn still returns the walks' findings.
        if (d.pixels.size() != static_cast<std::size_t>(d.width) * d.height * 4 || d.width <= 0) return;
        CheckContrast(d);
        CheckFocus(d);
    }
};

}  // namespace

std::vector<Problem> AuditScreen(const Options& options) {
    // The braces follow the declaration order of the data members: options, screen, renderer, then
    // the empty problems, written texts and focused pictures. A member added in between shifts the
    // rest. The screen size is read once here, so it must not change during the audit.
    Auditor a{options,
              {0, 0, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())},
              engine::Engine::Current().GetRenderer(),
              {},
              {},
              {}};
    a.Documents();
    a.Canvases();
    if (options.drawn) a.Drawn();
    return a.problems;
}

}  // namespace screenaudit

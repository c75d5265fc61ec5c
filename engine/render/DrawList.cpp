#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ChangedAreas.h"
#include "engine/render/DrawBox.h"

namespace engine {
namespace {

// Channels at or above this draw as fully opaque (they round to 255).
constexpr float kOpaque = 1.0f - 0.5f / 255;
// Occluders count only this far inside their edges (except where an edge is the target's own),
// so rounding of coordinates by any renderer can never uncover a pixel they were said to hide.
constexpr float kMargin = 2;
constexpr std::size_t kMaxOccluders = 8;
// Beyond any screen: the extent of a window whose bars no drawing reaches.
constexpr float kOutside = 1e9f;

using detail::Box;
using detail::Intersect;
using detail::ToBox;

// What a command may touch on its target, clip included; the whole target for a clear.
Box Touched(const DrawCommand& c, Box target, Renderer& renderer) {
    Box b = target;
    switch (c.kind) {
        case DrawCommand::Kind::Clear: return target;   // a clear ignores the clip
        case DrawCommand::Kind::Text: {
            const Vec2 size = renderer.MeasureText(c.text, c.value, c.bold);
            b = {c.rect.x, c.rect.y, c.rect.x + size.x, c.rect.y + size.y};
            break;
        }
        case DrawCommand::Kind::Texture:
            if (c.value != 0) {
                // Turned about its centre: within the circle through its corners.
                const float cx = c.rect.x + c.rect.w / 2, cy = c.rect.y + c.rect.h / 2;
                const float r = std::sqrt(c.rect.w * c.rect.w + c.rect.h * c.rect.h) / 2;
                b = {cx - r, cy - r, cx + r, cy + r};
                break;
            }
            b = ToBox(c.rect);
            break;
        default: b = ToBox(c.rect); break;
    }
    b = Intersect({b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1}, target);
    if (c.hasClip) b = Intersect(b, ToBox(c.clip));
    return b;
}

// The part of the target a command surely paints over with opaque pixels, or none.
std::optional<Box> Covered(const DrawCommand& c, Box target, Renderer& renderer) {
    bool opaque = false;
    if (c.kind == DrawCommand::Kind::Fill) opaque = c.color.a >= kOpaque;
    else if (c.kind == DrawCommand::Kind::Texture)
        opaque = c.value == 0 && c.color.a >= kOpaque && renderer.IsOpaque(c.texture);
    if (!opaque) return std::nullopt;
    Box b = ToBox(c.rect);
    if (c.hasClip) b = Intersect(b, ToBox(c.clip));
    if (b.x0 > target.x0) b.x0 += kMargin;
    if (b.y0 > target.y0) b.y0 += kMargin;
    if (b.x1 < target.x1) b.x1 -= kMargin;
    if (b.y1 < target.y1) b.y1 -= kMargin;
    if (b.Empty()) return std::nullopt;
    return b;
}

}  // namespace

Rect TouchedArea(const DrawCommand& c, Renderer& renderer, TextureSize target) {
    const Box b = Touched(c, {0, 0, static_cast<float>(target.width), static_cast<float>(target.height)}, renderer);
    return {b.x0, b.y0, std::max(0.0f, b.x1 - b.x0), std::max(0.0f, b.y1 - b.y0)};
}

DrawCommand& DrawList::Next() {
    if (size_ == commands_.size()) commands_.emplace_back();
    DrawCommand& c = commands_[size_++];
    // Every field is reset: a stale one would make equal frames compare unequal.
    c.hasSrc = c.hasClip = c.bold = false;
    c.target = c.texture = 0;
    c.color = {};
    c.rect = c.src = c.clip = {};
    c.radius = c.value = 0;
    c.text.clear();
    return c;
}

bool operator==(const DrawList& a, const DrawList& b) {
    if (a.size_ != b.size_) return false;
    for (std::size_t i = 0; i < a.size_; ++i)
        if (!(a.commands_[i] == b.commands_[i])) return false;
    return true;
}

void DrawList::DropHidden(Renderer& renderer, TextureSize screen, bool screenFillsWindow) {
    hidden_.assign(size_, false);
    // From the last command back: what a command covers hides the earlier commands of the same
    // run of one target. A switch of target ends the run, since what lies between may read it.
    std::vector<Box> occluders;
    TextureId runTarget = 0;
    Box target{};
    for (std::size_t i = size_; i-- > 0;) {
        const DrawCommand& c = commands_[i];
        if (i + 1 == size_ || c.target != runTarget) {
            occluders.clear();
            runTarget = c.target;
            const TextureSize size = runTarget ? renderer.GetTextureSize(runTarget) : screen;
            target = {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
            // The window around a letterboxed screen: nothing drawn on the screen covers it.
            if (!runTarget && !screenFillsWindow) target = {-kOutside, -kOutside, kOutside, kOutside};
        }
        const Box touched = Touched(c, target, renderer);
        if (std::any_of(occluders.begin(), occluders.end(), [&](const Box& o) { return touched.Inside(o); })) {
            hidden_[i] = true;
            continue;
        }
        if (auto covered = Covered(c, target, renderer)) {
            if (occluders.size() < kMaxOccluders) {
                occluders.push_back(*covered);
            } else {
                // Keep the largest ones: they hide the most.
                auto smallest = std::min_element(occluders.begin(), occluders.end(),
                                                 [](const Box& a, const Box& b) { return a.Area() < b.Area(); });
                if (smallest->Area() < covered->Area()) *smallest = *covered;
            }
        }
    }
}

bool DrawList::ShowsATargetBeforeDrawingIt() const {
    std::vector<TextureId> targets;
    for (std::size_t i = 0; i < size_; ++i)
        if (commands_[i].target != 0 && std::find(targets.begin(), targets.end(), commands_[i].target) == targets.end())
            targets.push_back(commands_[i].target);
    if (targets.empty()) return false;
    std::vector<TextureId> drawn;
    for (std::size_t i = 0; i < size_; ++i) {
        const DrawCommand& c = commands_[i];
        if (c.target != 0 && std::find(drawn.begin(), drawn.end(), c.target) == drawn.end()) drawn.push_back(c.target);
        if (c.kind == DrawCommand::Kind::Texture && std::find(targets.begin(), targets.end(), c.texture) != targets.end() &&
            std::find(drawn.begin(), drawn.end(), c.texture) == drawn.end())
            return true;
    }
    return false;
}

void DrawList::Draw(Renderer& r, std::size_t i) const {
    const DrawCommand& c = commands_[i];
    switch (c.kind) {
        case DrawCommand::Kind::Clear: r.Clear(c.color); break;
        case DrawCommand::Kind::Fill: r.FillRect(c.rect, c.color); break;
        case DrawCommand::Kind::RoundedFill: r.FillRoundedRect(c.rect, c.radius, c.color); break;
        case DrawCommand::Kind::Outline: r.DrawRectOutline(c.rect, c.value, c.color); break;
        case DrawCommand::Kind::RoundedOutline: r.DrawRoundedOutline(c.rect, c.radius, c.value, c.color); break;
        case DrawCommand::Kind::Texture:
            r.DrawTexture(c.texture, c.rect, c.color, c.hasSrc ? std::optional<Rect>(c.src) : std::nullopt, c.value);
            break;
        case DrawCommand::Kind::Text: r.DrawText(c.text, c.value, c.bold, {c.rect.x, c.rect.y}, c.color); break;
    }
}

void DrawList::Replay(Renderer& r) const {
    TextureId target = 0;
    r.SetRenderTarget(0);
    std::optional<Rect> clip;
    for (std::size_t i = 0; i < size_; ++i) {
        if (Hidden(i)) continue;
        const DrawCommand& c = commands_[i];
        if (c.target != target) {
            target = c.target;
            r.SetRenderTarget(target);
            clip.reset();
        }
        const std::optional<Rect> wanted = c.hasClip ? std::optional<Rect>(c.clip) : std::nullopt;
        if (wanted != clip) {
            clip = wanted;
            r.SetClipRect(clip);
        }
        Draw(r, i);
    }
    if (target != 0) r.SetRenderTarget(0);
    if (clip) r.SetClipRect(std::nullopt);
}

void DrawList::Replay(Renderer& r, const ChangedAreas& areas) const {
    for (const ChangedAreas::Target& t : areas.targets) {
        for (const Rect& area : t.areas) {
            r.SetRenderTarget(t.target);
            r.SetDrawArea(area);
            std::optional<Rect> clip;
            for (std::size_t i = 0; i < size_; ++i) {
                const DrawCommand& c = commands_[i];
                if (c.target != t.target || Hidden(i)) continue;
                if (!ToBox(areas.bounds[i]).Overlaps(ToBox(area))) continue;
                const std::optional<Rect> wanted = c.hasClip ? std::optional<Rect>(c.clip) : std::nullopt;
                if (wanted != clip) {
                    clip = wanted;
                    r.SetClipRect(clip);
                }
                Draw(r, i);
            }
            r.SetDrawArea(std::nullopt);
            if (clip) r.SetClipRect(std::nullopt);
        }
    }
    r.SetRenderTarget(0);
}

}  // namespace engine

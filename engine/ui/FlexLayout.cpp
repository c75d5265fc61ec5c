#include "engine/ui/FlexLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Element.h"
#include "engine/ui/flex/Steps.h"

namespace engine::ui {
namespace {

using flex::Clamp;
using flex::MaxOf;
using flex::MinOf;
using flex::RawAxis;
using flex::Request;

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

std::uint64_t g_pass = 0;

// Without a min or max on the raw axis the raw answer is the ordinary one: one cache entry.
RawAxis Canonical(const ResolvedStyle& s, RawAxis raw) {
    if (raw == RawAxis::None) return raw;
    const bool w = raw == RawAxis::Width;
    const Length min = s.Len(w ? PropertyId::MinWidth : PropertyId::MinHeight);
    const Length max = s.Len(w ? PropertyId::MaxWidth : PropertyId::MaxHeight);
    const bool noMin = min.IsAuto() || (min.IsPx() && min.value <= 0);
    return noMin && (max.IsNone() || max.IsAuto()) ? RawAxis::None : raw;
}

}  // namespace

struct FlexLayout::Context final : flex::Sizer {
    std::vector<GeometryChange>* changes;
    std::uint64_t pass;
    Context(std::vector<GeometryChange>* c, std::uint64_t p) : changes(c), pass(p) {}
    engine::Vec2 Size(Element& e, const Request& request) override { return Node(e, request, *this); }
};

void FlexLayout::LayoutRoot(Element& root, engine::Vec2 size, std::vector<GeometryChange>* changes) {
    Context ctx(changes, ++g_pass);
    if (root.resolved_.Display() == Display::None) {
        SetRect(root, {0, 0, 0, 0}, ctx);
        return;
    }
    Node(root, {.width = size.x, .height = size.y, .baseW = size.x, .baseH = size.y, .perform = true}, ctx);
    SetRect(root, {0, 0, size.x, size.y}, ctx);
}

void FlexLayout::SetRect(Element& e, engine::Rect r, Context& ctx) {
    if (r == e.layout_) return;
    const engine::Rect old = e.layout_;
    e.layout_ = r;
    if (ctx.changes) ctx.changes->push_back({e.Self(), old, r});
}

engine::Vec2 FlexLayout::Node(Element& e, Request r, Context& ctx) {
    const ResolvedStyle& s = e.resolved_;
    r.raw = Canonical(s, r.raw);
    // Reuse: a clean element asked the same keeps its last answer; a dirty one keeps the
    // answers it gave earlier in this pass.
    const auto raw = static_cast<std::uint8_t>(r.raw);
    auto sameKey = [&](const Element::LayoutCache& c) {
        return c.valid && c.raw == raw && c.minContent == r.minContent && SameFloat(c.w, r.width) && SameFloat(c.h, r.height) && SameFloat(c.cw, r.baseW) &&
               SameFloat(c.ch, r.baseH);
    };
    if (e.layoutDirty_) {
        // Answers from before the change are stale, also once the element is clean again.
        for (Element::LayoutCache& c : e.measureCache_) c.valid = c.valid && c.pass == ctx.pass;
    } else if (sameKey(e.layoutCache_)) {
        return e.layoutCache_.size;
    }
    if (!r.perform) {
        for (const Element::LayoutCache& c : e.measureCache_)
            if (sameKey(c)) return c.size;
    }

    engine::Vec2 size;
    if (r.minContent) {
        if (e.HasMeasure()) {
            // Text broken at every opportunity (words too long for a line are cut too).
            const flex::Box box(s, r.baseW);
            const float w = e.Measure(0).x + box.InsetX();
            size = {Clamp(w, MinOf(s, PropertyId::MinWidth, r.baseW), MaxOf(s, PropertyId::MaxWidth, r.baseW)), 0};
        } else {
            size = {flex::MinContentWidth(e, r, ctx), 0};
        }
    } else if (e.HasMeasure()) {
        // Text leaves: the measured text plus padding and borders.
        const flex::Box box(s, r.baseW);
        const float minW = MinOf(s, PropertyId::MinWidth, r.baseW), maxW = MaxOf(s, PropertyId::MaxWidth, r.baseW);
        const float minH = MinOf(s, PropertyId::MinHeight, r.baseH), maxH = MaxOf(s, PropertyId::MaxHeight, r.baseH);
        const engine::Vec2 m = e.Measure(std::isnan(r.width) ? NAN : std::max(0.0f, r.width - box.InsetX()));
        const float natural = m.x + box.InsetX();
        const float w = !std::isnan(r.width) ? r.width : r.raw == RawAxis::Width ? natural : Clamp(natural, minW, maxW);
        float h = r.height;
        if (std::isnan(h)) {
            // A width clamped smaller than the text wraps it: measure again at that width.
            const engine::Vec2 m2 = (std::isnan(r.width) && w < natural) ? e.Measure(std::max(0.0f, w - box.InsetX())) : m;
            h = m2.y + box.InsetY();
            if (r.raw != RawAxis::Height) h = Clamp(h, minH, maxH);
        }
        size = {w, h};
    } else {
        size = Container(e, r, ctx);
    }
    Element::LayoutCache& c = r.perform ? e.layoutCache_ : e.measureCache_[e.measureCacheNext_];
    if (!r.perform) e.measureCacheNext_ = static_cast<std::uint8_t>((e.measureCacheNext_ + 1) % e.measureCache_.size());
    c = {true, raw, r.minContent, r.width, r.height, r.baseW, r.baseH, size, ctx.pass};
    if (r.perform) e.layoutDirty_ = false;
    return size;
}

engine::Vec2 FlexLayout::Container(Element& e, const Request& r, Context& ctx) {
    const ResolvedStyle& s = e.resolved_;
    const flex::Box box(s, r.baseW);
    const flex::Frame frame(s, box, r.width, r.height);
    const bool row = frame.row;

    std::vector<Element*> absolute;
    std::vector<flex::Item> items = flex::CollectItems(e, frame, ctx, absolute);
    std::vector<flex::Line> lines = flex::BreakLines(items, frame);
    flex::ResolveFlexibleLengths(items, lines, frame);
    flex::ResolveCrossSizes(items, lines, frame, ctx);

    // The container's size: given, or its content's within its min/max (not on the raw axis).
    float contentMain = 0, contentCross = 0;
    for (const flex::Line& line : lines) {
        float used = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) used += items[i].main + items[i].MarginMain(row);
        contentMain = std::max(contentMain, used);
        contentCross += line.cross;
    }
    float w = r.width, h = r.height;
    if (std::isnan(w)) {
        const float natural = (row ? contentMain : contentCross) + box.InsetX();
        w = r.raw == RawAxis::Width ? natural
                                    : Clamp(natural, MinOf(s, PropertyId::MinWidth, r.baseW), MaxOf(s, PropertyId::MaxWidth, r.baseW));
        // A clamped width changes what the children get: lay out again at that width.
        if (w != natural) return Node(e, r.Sized(w, r.height), ctx);
    }
    if (std::isnan(h)) {
        const float natural = (row ? contentCross : contentMain) + box.InsetY();
        h = r.raw == RawAxis::Height
                ? natural
                : Clamp(natural, MinOf(s, PropertyId::MinHeight, r.baseH), MaxOf(s, PropertyId::MaxHeight, r.baseH));
        if (h != natural) return Node(e, r.Sized(w, h), ctx);
    }
    if (!r.perform) return {w, h};

    // Placement, then each item laid out at its size and written with its relative offsets.
    const float innerW = w - box.InsetX(), innerH = h - box.InsetY();
    const std::vector<flex::Placed> placed =
        flex::PlaceItems(items, lines, frame, row ? innerW : innerH, row ? innerH : innerW);
    for (std::size_t i = 0; i < e.children_.size(); ++i)
        if (e.children_[i]->resolved_.Display() == Display::None) SetRect(*e.children_[i], {0, 0, 0, 0}, ctx);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const flex::Item& it = items[i];
        const float cw = row ? it.main : it.cross, ch = row ? it.cross : it.main;
        Node(*it.e, {.width = cw, .height = ch, .baseW = innerW, .baseH = innerH, .perform = true}, ctx);
        float x = box.bl + box.pl + (row ? placed[i].main : placed[i].cross);
        float y = box.bt + box.pt + (row ? placed[i].cross : placed[i].main);
        // Relative offsets move the box without moving its neighbours.
        const ResolvedStyle& cs = it.e->resolved_;
        const float left = cs.Left().Resolve(innerW), right = cs.Len(PropertyId::Right).Resolve(innerW);
        const float top = cs.Top().Resolve(innerH), bottom = cs.Len(PropertyId::Bottom).Resolve(innerH);
        x += !std::isnan(left) ? left : (!std::isnan(right) ? -right : 0);
        y += !std::isnan(top) ? top : (!std::isnan(bottom) ? -bottom : 0);
        SetRect(*it.e, {x, y, cw, ch}, ctx);
    }
    const float pbW = w - box.bl - box.br, pbH = h - box.bt - box.bb;
    for (Element* c : absolute) {
        const engine::Rect rect = flex::PlaceAbsolute(*c, frame, box, {w, h}, ctx);
        Node(*c, {.width = rect.w, .height = rect.h, .baseW = pbW, .baseH = pbH, .perform = true}, ctx);
        SetRect(*c, rect, ctx);
    }
    return {w, h};
}

}  // namespace engine::ui

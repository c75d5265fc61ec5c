#include "engine/ui/FlexLayout.h"

#include <algorithm>
#include <cmath>
#include <memory>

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

// The height at which a wrapping column sized by its content breaks its lines: its own height
// within its min/max, else its max-height (NaN: no limit, one line); the column is then as tall
// as its tallest line. Measured for a flex base size (raw height), no percentage counts here.
float ColumnLineLength(const ResolvedStyle& s, const Request& r) {
    const float base = r.raw == RawAxis::Height ? NAN : r.baseH;
    const float own = s.Height().Resolve(base);
    const float length =
        Clamp(std::isnan(own) ? flex::kInf : own, MinOf(s, PropertyId::MinHeight, base), MaxOf(s, PropertyId::MaxHeight, base));
    return std::isinf(length) ? NAN : length;
}

// The vectors one container's steps work in, kept from pass to pass: a container uses the set of
// its depth in the current nesting of containers, as the ones above it still use theirs.
struct Scratch {
    std::vector<flex::Item> items;
    std::vector<flex::Line> lines;
    std::vector<Element*> absolute;
    std::vector<flex::Placed> placed;
};
struct ScratchPool {
    std::vector<std::unique_ptr<Scratch>> levels;
    std::size_t depth = 0;
};
thread_local ScratchPool t_scratch;

// The next level's set while it lives.
struct ScratchLevel {
    Scratch& work;
    ScratchLevel() : work(Take()) {}
    ~ScratchLevel() { --t_scratch.depth; }
    ScratchLevel(const ScratchLevel&) = delete;
    ScratchLevel& operator=(const ScratchLevel&) = delete;
    static Scratch& Take() {
        if (t_scratch.depth == t_scratch.levels.size()) t_scratch.levels.push_back(std::make_unique<Scratch>());
        return *t_scratch.levels[t_scratch.depth++];
    }
};

}  // namespace

struct FlexLayout::Context final : flex::Sizer {
    std::vector<GeometryChange>* changes;
    std::uint64_t pass;
    Context(std::vector<GeometryChange>* c, std::uint64_t p) : changes(c), pass(p) {}
    engine::Vec2 Size(Element& e, const Request& request) override { return Node(e, request, *this); }
};

void FlexLayout::LayoutRoot(Element& root, engine::Vec2 size, std::vector<GeometryChange>* changes) {
    Context ctx(changes, ++g_pass);
    if (root.Resolved().Display() == Display::None) {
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
    const ResolvedStyle& s = e.Resolved();
    r.raw = Canonical(s, r.raw);
    if (std::isnan(r.height)) r.heightIs = flex::Given::Definite;   // a height not given has no kind
    // Reuse: a clean element asked the same keeps its last answer; a dirty one keeps the
    // answers it gave earlier in this pass.
    const auto raw = static_cast<std::uint8_t>(r.raw), heightIs = static_cast<std::uint8_t>(r.heightIs);
    auto sameKey = [&](const Element::LayoutCache& c) {
        return c.valid && c.raw == raw && c.minContent == r.minContent && c.heightIs == heightIs && SameFloat(c.w, r.width) &&
               SameFloat(c.h, r.height) && SameFloat(c.cw, r.baseW) && SameFloat(c.ch, r.baseH);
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
    c = {true, raw, r.minContent, heightIs, r.width, r.height, r.baseW, r.baseH, size, ctx.pass};
    if (r.perform) e.layoutDirty_ = false;
    return size;
}

engine::Vec2 FlexLayout::Container(Element& e, const Request& r, Context& ctx) {
    const ResolvedStyle& s = e.Resolved();
    const flex::Box box(s, r.baseW);
    const flex::Frame frame(s, box, r.width, r.height, r.heightIs == flex::Given::Definite);
    const bool row = frame.row;

    const ScratchLevel level;
    std::vector<flex::Item>& items = level.work.items;
    std::vector<flex::Line>& lines = level.work.lines;
    std::vector<Element*>& absolute = level.work.absolute;
    flex::CollectItems(e, frame, ctx, items, absolute);
    float breakAt = row || r.heightIs != flex::Given::Content ? frame.MainInner() : NAN;
    if (!row && std::isnan(breakAt) && frame.wrap != Wrap::NoWrap) breakAt = ColumnLineLength(s, r) - box.InsetY();
    flex::BreakLines(items, frame, breakAt, lines);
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
        // A row's content width is its items' max-content widths side by side, which their
        // bases need not add up to (the items then flex into it), and never below its
        // min-content width: in a wrapping row that is the widest item's, which negative
        // margins or bases narrower than the content can make wider than them side by side.
        const float laidOut = (row ? contentMain : contentCross) + box.InsetX();
        float natural = laidOut;
        if (row) {
            natural = box.InsetX();
            for (const flex::Item& it : items) natural += it.maxContent + it.MarginMain(row);
        }
        bool narrowed = false;
        if (row && frame.wrap != Wrap::NoWrap)
            for (const flex::Item& it : items) narrowed = narrowed || it.box.ml < 0 || it.box.mr < 0 || it.basisNarrowed;
        if (narrowed) natural = std::max(natural, ctx.Size(e, {.baseW = r.baseW, .baseH = r.baseH, .minContent = true}).x);
        w = r.raw == RawAxis::Width ? natural
                                    : Clamp(natural, MinOf(s, PropertyId::MinWidth, r.baseW), MaxOf(s, PropertyId::MaxWidth, r.baseW));
        // A width other than the one laid out changes what the children get: lay out again.
        if (w != laidOut) return Node(e, r.Sized(w, r.height, r.heightIs), ctx);
    }
    if (std::isnan(h)) {
        const float natural = (row ? contentCross : contentMain) + box.InsetY();
        h = r.raw == RawAxis::Height
                ? natural
                : Clamp(natural, MinOf(s, PropertyId::MinHeight, r.baseH), MaxOf(s, PropertyId::MaxHeight, r.baseH));
        // A height that follows the content, clamped or not, is no base for percentages.
        if (h != natural) return Node(e, r.Sized(w, h, flex::Given::Content), ctx);
    }
    if (!r.perform) return {w, h};

    // Placement, then each item laid out at its size and written with its relative offsets.
    const float innerW = w - box.InsetX(), innerH = h - box.InsetY();
    std::vector<flex::Placed>& placed = level.work.placed;
    flex::PlaceItems(items, lines, frame, row ? innerW : innerH, row ? innerH : innerW, placed);
    for (std::size_t i = 0; i < e.children_.size(); ++i)
        if (e.children_[i]->Resolved().Display() == Display::None) SetRect(*e.children_[i], {0, 0, 0, 0}, ctx);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const flex::Item& it = items[i];
        const float cw = row ? it.main : it.cross, ch = row ? it.cross : it.main;
        Node(*it.e, {.width = cw, .height = ch, .baseW = innerW, .baseH = frame.baseH, .perform = true, .heightIs = it.HeightIs(row)},
             ctx);
        float x = box.bl + box.pl + (row ? placed[i].main : placed[i].cross);
        float y = box.bt + box.pt + (row ? placed[i].cross : placed[i].main);
        // Relative offsets move the box without moving its neighbours.
        const ResolvedStyle& cs = it.e->Resolved();
        const float left = cs.Left().Resolve(innerW), right = cs.Len(PropertyId::Right).Resolve(innerW);
        const float top = cs.Top().Resolve(frame.baseH), bottom = cs.Len(PropertyId::Bottom).Resolve(frame.baseH);
        x += !std::isnan(left) ? left : (!std::isnan(right) ? -right : 0);
        y += !std::isnan(top) ? top : (!std::isnan(bottom) ? -bottom : 0);
        SetRect(*it.e, {x, y, cw, ch}, ctx);
    }
    const float pbW = w - box.bl - box.br, pbH = h - box.bt - box.bb;
    for (Element* c : absolute) {
        const flex::AbsolutePlace place = flex::PlaceAbsolute(*c, frame, box, {w, h}, ctx);
        const engine::Rect& rect = place.rect;
        Node(*c, {.width = rect.w, .height = rect.h, .baseW = pbW, .baseH = pbH, .perform = true, .heightIs = place.heightIs}, ctx);
        SetRect(*c, rect, ctx);
    }
    return {w, h};
}

}  // namespace engine::ui

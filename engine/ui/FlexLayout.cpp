#include "engine/ui/FlexLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Element.h"

namespace engine::ui {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

bool SameFloat(float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

float Clamp(float v, float lo, float hi) {
    if (std::isnan(v)) return v;
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}

float MinOf(const ResolvedStyle& s, PropertyId id, float base) {
    const float v = s.Len(id).Resolve(base);
    return std::isnan(v) ? 0.0f : v;
}

float MaxOf(const ResolvedStyle& s, PropertyId id, float base) {
    const float v = s.Len(id).Resolve(base);
    return std::isnan(v) ? kInf : v;
}

float Zero(float v) { return std::isnan(v) ? 0.0f : v; }

// Margins, padding and borders of one element, percentages against the containing width.
struct Box {
    float ml, mt, mr, mb, pl, pt, pr, pb, bl, bt, br, bb;
    Box(const ResolvedStyle& s, float cw)
        : ml(Zero(s.Len(PropertyId::MarginLeft).Resolve(cw))), mt(Zero(s.Len(PropertyId::MarginTop).Resolve(cw))),
          mr(Zero(s.Len(PropertyId::MarginRight).Resolve(cw))), mb(Zero(s.Len(PropertyId::MarginBottom).Resolve(cw))),
          pl(Zero(s.Len(PropertyId::PaddingLeft).Resolve(cw))), pt(Zero(s.Len(PropertyId::PaddingTop).Resolve(cw))),
          pr(Zero(s.Len(PropertyId::PaddingRight).Resolve(cw))), pb(Zero(s.Len(PropertyId::PaddingBottom).Resolve(cw))),
          bl(s.Float(PropertyId::BorderLeftWidth)), bt(s.Float(PropertyId::BorderTopWidth)),
          br(s.Float(PropertyId::BorderRightWidth)), bb(s.Float(PropertyId::BorderBottomWidth)) {}
    float InsetX() const { return pl + pr + bl + br; }
    float InsetY() const { return pt + pb + bt + bb; }
};

struct Item {
    Element* e;
    Box box;
    float basis = 0, hyp = 0, main = 0, cross = 0;
    float minMain = 0, maxMain = kInf, minCross = 0, maxCross = kInf;
    float styleCross = NAN;
    float grow = 0, shrink = 1;
    Align align = Align::Stretch;
    bool frozen = false;
    float MarginMain(bool row) const { return row ? box.ml + box.mr : box.mt + box.mb; }
    float MarginCross(bool row) const { return row ? box.mt + box.mb : box.ml + box.mr; }
    float LeadMain(bool row, bool reverse) const {
        return row ? (reverse ? box.mr : box.ml) : (reverse ? box.mb : box.mt);
    }
    float LeadCross(bool row) const { return row ? box.mt : box.ml; }
    float TrailCross(bool row) const { return row ? box.mb : box.mr; }
};

std::uint64_t g_pass = 0;

}  // namespace

struct FlexLayout::Context {
    std::vector<GeometryChange>* changes;
    std::uint64_t pass;
};

void FlexLayout::LayoutRoot(Element& root, engine::Vec2 size, std::vector<GeometryChange>* changes) {
    Context ctx{changes, ++g_pass};
    if (root.resolved_.Display() == Display::None) {
        SetRect(root, {0, 0, 0, 0}, ctx);
        return;
    }
    Node(root, size.x, size.y, size.x, size.y, true, ctx);
    SetRect(root, {0, 0, size.x, size.y}, ctx);
}

void FlexLayout::SetRect(Element& e, engine::Rect r, Context& ctx) {
    if (r == e.layout_) return;
    const engine::Rect old = e.layout_;
    e.layout_ = r;
    if (ctx.changes) ctx.changes->push_back({e.Self(), old, r});
}

engine::Vec2 FlexLayout::Node(Element& e, float width, float height, float cw, float ch, bool perform, Context& ctx) {
    // 0. Reuse: a clean element asked with the same constraints keeps its last result.
    auto sameKey = [&](const Element::LayoutCache& c) {
        return c.valid && SameFloat(c.w, width) && SameFloat(c.h, height) && SameFloat(c.cw, cw) && SameFloat(c.ch, ch);
    };
    if (!e.layoutDirty_ && sameKey(e.layoutCache_)) return e.layoutCache_.size;
    if (!perform) {
        for (const Element::LayoutCache& c : e.measureCache_)
            if (sameKey(c) && (!e.layoutDirty_ || c.pass == ctx.pass)) return c.size;
    }

    const ResolvedStyle& s = e.resolved_;
    const Box box(s, cw);
    const float minW = MinOf(s, PropertyId::MinWidth, cw), maxW = MaxOf(s, PropertyId::MaxWidth, cw);
    const float minH = MinOf(s, PropertyId::MinHeight, ch), maxH = MaxOf(s, PropertyId::MaxHeight, ch);
    auto finish = [&](engine::Vec2 size) {
        Element::LayoutCache& c = perform ? e.layoutCache_ : e.measureCache_[e.measureCacheNext_];
        if (!perform) e.measureCacheNext_ = static_cast<std::uint8_t>((e.measureCacheNext_ + 1) % e.measureCache_.size());
        c = {true, width, height, cw, ch, size, ctx.pass};
        if (perform) e.layoutDirty_ = false;
        return size;
    };

    // 1. Text leaves: the measured text plus padding and borders.
    if (e.HasMeasure()) {
        const engine::Vec2 m = e.Measure(std::isnan(width) ? NAN : std::max(0.0f, width - box.InsetX()));
        const float w = std::isnan(width) ? Clamp(m.x + box.InsetX(), minW, maxW) : width;
        float h = height;
        if (std::isnan(h)) {
            // A width clamped smaller than the text wraps it: measure again at that width.
            const engine::Vec2 m2 = (std::isnan(width) && w < m.x + box.InsetX()) ? e.Measure(std::max(0.0f, w - box.InsetX())) : m;
            h = Clamp(m2.y + box.InsetY(), minH, maxH);
        }
        return finish({w, h});
    }

    // 2. The container's own frame: content box, axes and the flow's settings.
    const float innerW = std::isnan(width) ? NAN : std::max(0.0f, width - box.InsetX());
    const float innerH = std::isnan(height) ? NAN : std::max(0.0f, height - box.InsetY());
    const FlexDirection dir = s.FlexDirection();
    const bool row = dir == FlexDirection::Row || dir == FlexDirection::RowReverse;
    const bool reverse = dir == FlexDirection::RowReverse || dir == FlexDirection::ColumnReverse;
    const Wrap wrap = static_cast<Wrap>(s.Keyword(PropertyId::FlexWrap));
    const Justify justify = static_cast<Justify>(s.Keyword(PropertyId::JustifyContent));
    const Align alignItems = static_cast<Align>(s.Keyword(PropertyId::AlignItems));
    const float mainInner = row ? innerW : innerH;
    const float crossInner = row ? innerH : innerW;

    // 3. Items: in-flow children with their flex base size and hypothetical main size.
    std::vector<Item> items;
    std::vector<Element*> absolute;
    for (auto& child : e.children_) {
        Element& c = *child;
        const ResolvedStyle& cs = c.resolved_;
        if (cs.Display() == Display::None) {
            if (perform) SetRect(c, {0, 0, 0, 0}, ctx);
            continue;
        }
        if (cs.Position() == Position::Absolute) {
            absolute.push_back(&c);
            continue;
        }
        Item it{&c, Box(cs, innerW)};
        const float sW = cs.Width().Resolve(innerW), sH = cs.Height().Resolve(innerH);
        const float cMinW = MinOf(cs, PropertyId::MinWidth, innerW), cMaxW = MaxOf(cs, PropertyId::MaxWidth, innerW);
        const float cMinH = MinOf(cs, PropertyId::MinHeight, innerH), cMaxH = MaxOf(cs, PropertyId::MaxHeight, innerH);
        // A border box is never smaller than its padding and borders.
        it.minMain = std::max(row ? cMinW : cMinH, row ? it.box.InsetX() : it.box.InsetY());
        it.maxMain = row ? cMaxW : cMaxH;
        it.minCross = std::max(row ? cMinH : cMinW, row ? it.box.InsetY() : it.box.InsetX());
        it.maxCross = row ? cMaxH : cMaxW;
        it.styleCross = Clamp(row ? sH : sW, it.minCross, it.maxCross);
        it.grow = cs.Float(PropertyId::FlexGrow);
        it.shrink = cs.Float(PropertyId::FlexShrink);
        const Align self = static_cast<Align>(cs.Keyword(PropertyId::AlignSelf));
        it.align = self == Align::Auto ? alignItems : self;
        if (it.align == Align::Auto) it.align = Align::Stretch;

        float basis = cs.Len(PropertyId::FlexBasis).Resolve(mainInner);
        if (std::isnan(basis)) basis = row ? sW : sH;
        if (std::isnan(basis)) {
            // Content size along the main axis, with the cross size it will get when known.
            float crossFor = it.styleCross;
            if (std::isnan(crossFor) && it.align == Align::Stretch && !std::isnan(crossInner) && wrap == Wrap::NoWrap)
                crossFor = Clamp(crossInner - it.MarginCross(row), it.minCross, it.maxCross);
            // A column item that is not stretched is as wide as its content but no wider than
            // the column (CSS fit-content): its text wraps there, and the height follows.
            if (std::isnan(crossFor) && !row && !std::isnan(crossInner)) {
                const float natural = Node(c, NAN, NAN, innerW, innerH, false, ctx).x;
                crossFor = Clamp(std::min(natural, std::max(0.0f, crossInner - it.MarginCross(row))), it.minCross, it.maxCross);
            }
            const engine::Vec2 m = row ? Node(c, NAN, crossFor, innerW, innerH, false, ctx)
                                       : Node(c, crossFor, NAN, innerW, innerH, false, ctx);
            basis = row ? m.x : m.y;
        }
        it.basis = basis;
        it.hyp = Clamp(basis, it.minMain, it.maxMain);
        items.push_back(std::move(it));
    }

    // 4. Lines: one, or as many as needed when wrapping into a known main size.
    std::vector<std::pair<std::size_t, std::size_t>> lines;   // [begin, end)
    if (wrap != Wrap::NoWrap && !std::isnan(mainInner)) {
        std::size_t begin = 0;
        float used = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const float outer = items[i].hyp + items[i].MarginMain(row);
            if (i > begin && used + outer > mainInner) {
                lines.push_back({begin, i});
                begin = i;
                used = 0;
            }
            used += outer;
        }
        lines.push_back({begin, items.size()});
    } else {
        lines.push_back({0, items.size()});
    }

    // 5. Flexible lengths per line: share the free space by grow, or the overflow by
    //    shrink x basis, freezing items that hit their min/max until nothing violates.
    for (auto [b, end] : lines) {
        if (std::isnan(mainInner)) {
            for (std::size_t i = b; i < end; ++i) items[i].main = items[i].hyp;
            continue;
        }
        float sumHyp = 0;
        for (std::size_t i = b; i < end; ++i) sumHyp += items[i].hyp + items[i].MarginMain(row);
        const bool growing = sumHyp < mainInner;
        for (std::size_t i = b; i < end; ++i) {
            Item& it = items[i];
            it.frozen = growing ? it.grow <= 0 : it.shrink <= 0;
            if (sumHyp == mainInner) it.frozen = true;
            it.main = it.hyp;
        }
        for (std::size_t guard = 0; guard <= end - b; ++guard) {
            float free = mainInner;
            float sumGrow = 0, sumScaled = 0;
            bool anyOpen = false;
            for (std::size_t i = b; i < end; ++i) {
                const Item& it = items[i];
                free -= it.MarginMain(row) + (it.frozen ? it.main : it.basis);
                if (!it.frozen) {
                    anyOpen = true;
                    sumGrow += it.grow;
                    sumScaled += it.shrink * it.basis;
                }
            }
            if (!anyOpen) break;
            float totalViolation = 0;
            std::vector<float> violation(end - b, 0);
            for (std::size_t i = b; i < end; ++i) {
                Item& it = items[i];
                if (it.frozen) continue;
                float target = it.basis;
                if (free > 0 && sumGrow > 0) target += free * it.grow / sumGrow;
                else if (free < 0 && sumScaled > 0) target += free * it.shrink * it.basis / sumScaled;
                const float clamped = Clamp(target, it.minMain, it.maxMain);
                violation[i - b] = clamped - target;
                totalViolation += clamped - target;
                it.main = clamped;
            }
            bool changed = false;
            for (std::size_t i = b; i < end; ++i) {
                Item& it = items[i];
                if (it.frozen) continue;
                const float v = violation[i - b];
                if (totalViolation == 0 || (totalViolation > 0 && v > 0) || (totalViolation < 0 && v < 0)) {
                    it.frozen = true;
                    changed = true;
                }
            }
            if (!changed) break;
        }
    }

    // 6. Cross sizes: set sizes, else the content's at the item's main size; then each line's
    //    cross size, and stretching of items without a cross size.
    std::vector<float> lineCross;
    for (auto [b, end] : lines) {
        float lc = 0;
        for (std::size_t i = b; i < end; ++i) {
            Item& it = items[i];
            if (!std::isnan(it.styleCross)) {
                it.cross = it.styleCross;
            } else {
                const engine::Vec2 m = row ? Node(*it.e, it.main, NAN, innerW, innerH, false, ctx)
                                           : Node(*it.e, NAN, it.main, innerW, innerH, false, ctx);
                float cross = row ? m.y : m.x;
                if (!row && !std::isnan(crossInner)) cross = std::min(cross, std::max(0.0f, crossInner - it.MarginCross(row)));
                it.cross = Clamp(cross, it.minCross, it.maxCross);
            }
            lc = std::max(lc, it.cross + it.MarginCross(row));
        }
        if (lines.size() == 1 && !std::isnan(crossInner)) lc = crossInner;
        for (std::size_t i = b; i < end; ++i) {
            Item& it = items[i];
            if (it.align == Align::Stretch && std::isnan(it.styleCross))
                it.cross = Clamp(lc - it.MarginCross(row), it.minCross, it.maxCross);
        }
        lineCross.push_back(lc);
    }

    // 7. The container's size: given, or its content's, within its min/max.
    float contentMain = 0, contentCross = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float used = 0;
        for (std::size_t i = lines[l].first; i < lines[l].second; ++i) used += items[i].main + items[i].MarginMain(row);
        contentMain = std::max(contentMain, used);
        contentCross += lineCross[l];
    }
    float w = width, h = height;
    if (std::isnan(w)) {
        const float natural = (row ? contentMain : contentCross) + box.InsetX();
        w = Clamp(natural, minW, maxW);
        // A clamped width changes what the children get: lay out again at that width.
        if (w != natural) return finish(Node(e, w, height, cw, ch, perform, ctx));
    }
    if (std::isnan(h)) {
        const float natural = (row ? contentCross : contentMain) + box.InsetY();
        h = Clamp(natural, minH, maxH);
        if (h != natural) return finish(Node(e, w, h, cw, ch, perform, ctx));
    }
    if (!perform) return finish({w, h});

    // 8. Placement along the main axis (justify-content) and the cross axis (align).
    const float mainSize = row ? w - box.InsetX() : h - box.InsetY();
    const float crossSize = row ? h - box.InsetY() : w - box.InsetX();
    const float mainOrigin = row ? box.bl + box.pl : box.bt + box.pt;
    const float crossOrigin = row ? box.bt + box.pt : box.bl + box.pl;
    const float childCw = w - box.InsetX(), childCh = h - box.InsetY();
    float lineStart = 0;
    float totalCross = 0;
    for (float lc : lineCross) totalCross += lc;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto [b, end] = lines[l];
        const std::size_t n = end - b;
        float used = 0;
        for (std::size_t i = b; i < end; ++i) used += items[i].main + items[i].MarginMain(row);
        const float remaining = mainSize - used;
        float lead = 0, between = 0;
        switch (justify) {
            case Justify::FlexStart: break;
            case Justify::FlexEnd: lead = remaining; break;
            case Justify::Center: lead = remaining / 2; break;
            case Justify::SpaceBetween:
                if (remaining > 0 && n > 1) between = remaining / static_cast<float>(n - 1);
                break;
            case Justify::SpaceAround:
                if (remaining > 0 && n > 0) {
                    between = remaining / static_cast<float>(n);
                    lead = between / 2;
                }
                break;
            case Justify::SpaceEvenly:
                if (remaining > 0 && n > 0) {
                    between = remaining / static_cast<float>(n + 1);
                    lead = between;
                }
                break;
        }
        // wrap-reverse stacks lines from the cross end.
        const float lineOffset = wrap == Wrap::WrapReverse ? crossSize - lineStart - lineCross[l] : lineStart;
        float cursor = lead;   // in flow direction from the main start (or end when reversed)
        for (std::size_t i = b; i < end; ++i) {
            Item& it = items[i];
            cursor += it.LeadMain(row, reverse);
            const float flowPos = cursor;
            cursor += it.main + (it.MarginMain(row) - it.LeadMain(row, reverse)) + between;
            const float mainPos = reverse ? mainSize - flowPos - it.main : flowPos;
            float crossPos = it.LeadCross(row);
            const float slack = lineCross[l] - it.cross - it.MarginCross(row);
            if (it.align == Align::FlexEnd) crossPos = lineCross[l] - it.cross - it.TrailCross(row);
            else if (it.align == Align::Center) crossPos = it.LeadCross(row) + slack / 2;
            const float cwChild = row ? it.main : it.cross;
            const float chChild = row ? it.cross : it.main;
            Node(*it.e, cwChild, chChild, childCw, childCh, true, ctx);
            float x = row ? mainOrigin + mainPos : crossOrigin + lineOffset + crossPos;
            float y = row ? crossOrigin + lineOffset + crossPos : mainOrigin + mainPos;
            // Relative offsets move the box without moving its neighbours.
            const ResolvedStyle& cs = it.e->resolved_;
            const float left = cs.Left().Resolve(childCw), right = cs.Len(PropertyId::Right).Resolve(childCw);
            const float top = cs.Top().Resolve(childCh), bottom = cs.Len(PropertyId::Bottom).Resolve(childCh);
            x += !std::isnan(left) ? left : (!std::isnan(right) ? -right : 0);
            y += !std::isnan(top) ? top : (!std::isnan(bottom) ? -bottom : 0);
            SetRect(*it.e, {x, y, cwChild, chChild}, ctx);
        }
        lineStart += lineCross[l];
    }
    (void)totalCross;

    // 9. Absolute children: placed by their offsets against the padding box; on an axis without
    //    offsets they take their static position, as if they were the container's only item
    //    (justify-content along the main axis, align-self across it).
    const float pbW = w - box.bl - box.br, pbH = h - box.bt - box.bb;
    // Where a child of outer size `size` starts in a content span [start, start + span).
    auto staticPos = [](float start, float span, float size, int where) {   // 0 start, 1 centre, 2 end
        return where == 0 ? start : where == 1 ? start + (span - size) / 2 : start + span - size;
    };
    int mainWhere = 0;
    if (justify == Justify::Center || justify == Justify::SpaceAround || justify == Justify::SpaceEvenly) mainWhere = 1;
    else if (justify == Justify::FlexEnd) mainWhere = 2;
    if (reverse && mainWhere != 1) mainWhere = 2 - mainWhere;
    for (Element* c : absolute) {
        const ResolvedStyle& cs = c->resolved_;
        const Box cb(cs, pbW);
        const float l = cs.Left().Resolve(pbW), r = cs.Len(PropertyId::Right).Resolve(pbW);
        const float t = cs.Top().Resolve(pbH), bo = cs.Len(PropertyId::Bottom).Resolve(pbH);
        const float cMinW = std::max(MinOf(cs, PropertyId::MinWidth, pbW), cb.InsetX());
        const float cMinH = std::max(MinOf(cs, PropertyId::MinHeight, pbH), cb.InsetY());
        const float cMaxW = MaxOf(cs, PropertyId::MaxWidth, pbW), cMaxH = MaxOf(cs, PropertyId::MaxHeight, pbH);
        float cwAbs = cs.Width().Resolve(pbW), chAbs = cs.Height().Resolve(pbH);
        if (std::isnan(cwAbs) && !std::isnan(l) && !std::isnan(r)) cwAbs = pbW - l - r - cb.ml - cb.mr;
        if (std::isnan(chAbs) && !std::isnan(t) && !std::isnan(bo)) chAbs = pbH - t - bo - cb.mt - cb.mb;
        cwAbs = Clamp(cwAbs, cMinW, cMaxW);
        chAbs = Clamp(chAbs, cMinH, cMaxH);
        if (std::isnan(cwAbs) || std::isnan(chAbs)) {
            const engine::Vec2 m = Node(*c, cwAbs, chAbs, pbW, pbH, false, ctx);
            if (std::isnan(cwAbs)) cwAbs = Clamp(m.x, cMinW, cMaxW);
            if (std::isnan(chAbs)) chAbs = Clamp(m.y, cMinH, cMaxH);
        }
        const Align self = static_cast<Align>(cs.Keyword(PropertyId::AlignSelf));
        const Align crossAlign = self == Align::Auto ? alignItems : self;
        const int crossWhere = crossAlign == Align::Center ? 1 : crossAlign == Align::FlexEnd ? 2 : 0;
        const int xWhere = row ? mainWhere : crossWhere, yWhere = row ? crossWhere : mainWhere;
        const float x = !std::isnan(l)    ? box.bl + l + cb.ml
                        : !std::isnan(r) ? w - box.br - r - cb.mr - cwAbs
                                         : staticPos(box.bl + box.pl, w - box.InsetX(), cwAbs + cb.ml + cb.mr, xWhere) + cb.ml;
        const float y = !std::isnan(t)     ? box.bt + t + cb.mt
                        : !std::isnan(bo) ? h - box.bb - bo - cb.mb - chAbs
                                          : staticPos(box.bt + box.pt, h - box.InsetY(), chAbs + cb.mt + cb.mb, yWhere) + cb.mt;
        Node(*c, cwAbs, chAbs, pbW, pbH, true, ctx);
        SetRect(*c, {x, y, cwAbs, chAbs}, ctx);
    }
    return finish({w, h});
}

}  // namespace engine::ui

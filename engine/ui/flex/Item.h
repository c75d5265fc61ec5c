#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "engine/ui/Style.h"
#include "engine/ui/flex/Request.h"

namespace engine::ui::flex {

inline constexpr float kInf = std::numeric_limits<float>::infinity();

// `v` within [lo, hi], the minimum winning; NaN stays NaN (an undecided size).
inline float Clamp(float v, float lo, float hi) {
    if (std::isnan(v)) return v;
    if (v > hi) v = hi;
    if (v < lo) v = lo;
    return v;
}
inline float MinOf(const ResolvedStyle& s, PropertyId id, float base) {
    const float v = s.Len(id).Resolve(base);
    return std::isnan(v) ? 0.0f : v;
}
inline float MaxOf(const ResolvedStyle& s, PropertyId id, float base) {
    const float v = s.Len(id).Resolve(base);
    return std::isnan(v) ? kInf : v;
}

// Margins, padding and borders of one element, percentages against the containing width.
// An `auto` margin counts as 0 here; the flags say which ones take a share of free space.
struct Box {
    bool autoL, autoT, autoR, autoB;   // first: the margins' initialisers set them
    float ml, mt, mr, mb, pl, pt, pr, pb, bl, bt, br, bb;
    Box(const ResolvedStyle& s, float cw);
    float InsetX() const { return pl + pr + bl + br; }
    float InsetY() const { return pt + pb + bt + bb; }
};

// The container's own settings for one pass: axes, wrapping, alignment and its content box.
struct Frame {
    bool row = false, reverse = false;
    Wrap wrap = Wrap::NoWrap;
    Justify justify = Justify::FlexStart;
    Align alignItems = Align::Stretch;
    float innerW = NAN, innerH = NAN;   // content box, NaN when sized by content
    float baseH = NAN;   // what the children's height percentages resolve against: innerH when definite
    float MainInner() const { return row ? innerW : innerH; }
    float CrossInner() const { return row ? innerH : innerW; }
    float MainBase() const { return row ? innerW : baseH; }
    Frame(const ResolvedStyle& s, const Box& box, float width, float height, bool heightDefinite);
};

// One in-flow child as the algorithm sees it; sizes are border boxes along the frame's axes.
struct Item {
    Element* e;
    Box box;
    float basis = 0, hyp = 0, main = 0, cross = 0;
    float minMain = 0, maxMain = kInf, minCross = 0, maxCross = kInf;
    float styleMain = NAN;      // the definite main size from the style, clamped
    float styleCross = NAN;     // the definite cross size from the style, clamped
    float fitCross = NAN;       // a column item's fit-content width when its basis was measured
    float naturalCross = NAN;   // a column item's max-content width, where it is sized by fit-content
    float maxContent = 0;       // a row item's max-content width within its min/max (its share of a content-sized row)
    float grow = 0, shrink = 1;
    float violation = 0;   // how far the last round's min/max moved it
    Align align = Align::Stretch;   // align-self with auto resolved
    bool crossAuto = true;          // the style's cross size is auto (a percentage of an indefinite size is not)
    bool basisNarrowed = false;     // maxContent was cut to the item's basis
    bool basisFromContent = false;  // the basis is the content's main size
    bool mainDefinite = true;       // a column item's flexed height counts as definite for its children
    bool frozen = false;
    float MarginMain(bool row) const { return row ? box.ml + box.mr : box.mt + box.mb; }
    float InsetMain(bool row) const { return row ? box.InsetX() : box.InsetY(); }
    float MarginCross(bool row) const { return row ? box.mt + box.mb : box.ml + box.mr; }
    int AutoMain(bool row) const { return row ? box.autoL + box.autoR : box.autoT + box.autoB; }
    bool AutoCrossStart(bool row) const { return row ? box.autoT : box.autoL; }
    bool AutoCrossEnd(bool row) const { return row ? box.autoB : box.autoR; }
    // Stretched across the line: align stretch, no cross size of its own and no auto cross margin.
    bool Stretches(bool row) const {
        return align == Align::Stretch && crossAuto && !AutoCrossStart(row) && !AutoCrossEnd(row);
    }
    // What the height it is laid out at is: a stretched or set cross size in a row is definite,
    // else its content's; the flexed main size in a column is definite or imposed, except that
    // an indefinite one its content gave and flexing left alone is still its content's.
    Given HeightIs(bool row) const {
        if (row) return Stretches(row) || !std::isnan(styleCross) ? Given::Definite : Given::Content;
        if (mainDefinite) return Given::Definite;
        return basisFromContent && main == basis ? Given::Content : Given::Imposed;
    }
};

// Items [begin, end) of one flex line and its cross size.
struct Line {
    std::size_t begin = 0, end = 0;
    float cross = 0;
};

// Where an item ends up inside the container's content box, along the frame's axes.
struct Placed {
    float main = 0, cross = 0;
};

}  // namespace engine::ui::flex

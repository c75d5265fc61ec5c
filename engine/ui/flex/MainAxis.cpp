#include <cmath>

#include "engine/ui/flex/Steps.h"

namespace engine::ui::flex {
namespace {

constexpr float kRoundingSlack = 1.0f / 64;

// The outer size of the line's items, frozen ones at their target and open ones at their basis.
float Taken(const std::vector<Item>& items, const Line& line, bool row) {
    float taken = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
        const Item& it = items[i];
        taken += it.MarginMain(row) + (it.frozen ? it.main : it.basis);
    }
    return taken;
}

void ResolveLine(std::vector<Item>& items, const Line& line, bool row, float mainInner) {
    float sumHyp = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) sumHyp += items[i].hyp + items[i].MarginMain(row);
    const bool growing = sumHyp < mainInner;
    // Items that cannot flex keep their hypothetical size: no factor, or a min/max that
    // already moved it the way the line flexes.
    for (std::size_t i = line.begin; i < line.end; ++i) {
        Item& it = items[i];
        it.main = it.hyp;
        it.frozen = growing ? (it.grow <= 0 || it.basis > it.hyp) : (it.shrink <= 0 || it.basis < it.hyp);
    }
    const float initialFree = mainInner - Taken(items, line, row);
    for (std::size_t round = 0; round <= line.end - line.begin; ++round) {
        float free = mainInner - Taken(items, line, row);
        float sumFactors = 0, sumScaled = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& it = items[i];
            if (it.frozen) continue;
            sumFactors += growing ? it.grow : it.shrink;
            sumScaled += it.shrink * (it.basis - it.InsetMain(row));
        }
        if (sumFactors == 0) break;
        // Factors that add up to less than one hand out only that fraction of the free space.
        if (sumFactors < 1) {
            const float fraction = initialFree * sumFactors;
            if (std::fabs(fraction) < std::fabs(free)) free = fraction;
        }
        float totalViolation = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& it = items[i];
            if (it.frozen) continue;
            float target = it.basis;
            if (growing) target += free * it.grow / sumFactors;
            else if (sumScaled > 0) target -= std::fabs(free) * it.shrink * (it.basis - it.InsetMain(row)) / sumScaled;
            const float clamped = Clamp(target, it.minMain, it.maxMain);
            // A clamp by less than a 64th of a unit is rounding, not a violation: it must not
            // decide which items freeze (nor start the fraction rule below one).
            const float violation = std::fabs(clamped - target) < kRoundingSlack ? 0.0f : clamped - target;
            totalViolation += violation;
            it.main = clamped;
            it.violation = violation;
        }
        // Freeze every item when nothing was clamped, else only those clamped the way the total is.
        bool open = false;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            Item& it = items[i];
            if (it.frozen) continue;
            const float v = it.violation;
            if (totalViolation == 0 || (totalViolation > 0 && v > 0) || (totalViolation < 0 && v < 0)) it.frozen = true;
            else open = true;
        }
        if (!open) break;
    }
}

}  // namespace

void ResolveFlexibleLengths(std::vector<Item>& items, const std::vector<Line>& lines, const Frame& f) {
    const float mainInner = f.MainInner();
    for (const Line& line : lines) {
        if (std::isnan(mainInner)) {
            for (std::size_t i = line.begin; i < line.end; ++i) items[i].main = items[i].hyp;
            continue;
        }
        ResolveLine(items, line, f.row, mainInner);
    }
}

}  // namespace engine::ui::flex

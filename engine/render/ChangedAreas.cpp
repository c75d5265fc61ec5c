#include "engine/render/ChangedAreas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/render/DrawBox.h"

namespace engine {
namespace {

using detail::Box;
using detail::Intersect;
using detail::ToBox;
using detail::ToRect;
using detail::Union;

// Areas kept apart per target at most: past it the two that cost least together are merged.
constexpr std::size_t kMostAreas = 4;
// Rounds of growing the areas (a target shown in a target shown on the screen takes two).
constexpr int kMostRounds = 8;

// A target's areas: a few boxes in whole pixels within the target, merged where they overlap.
class Areas {
public:
    explicit Areas(Box target) : target_(target) {}

    // True when the areas grew.
    bool Add(Box b) {
        b = Intersect({std::floor(b.x0), std::floor(b.y0), std::ceil(b.x1), std::ceil(b.y1)}, target_);
        if (b.Empty()) return false;
        for (const Box& a : boxes_)
            if (b.Inside(a)) return false;
        boxes_.push_back(b);
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < boxes_.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < boxes_.size() && !merged; ++j)
                    if (boxes_[i].Overlaps(boxes_[j])) merged = Merge(i, j);
        }
        while (boxes_.size() > kMostAreas) {
            std::size_t bi = 0, bj = 1;
            float least = -1;
            for (std::size_t i = 0; i < boxes_.size(); ++i)
                for (std::size_t j = i + 1; j < boxes_.size(); ++j) {
                    const float cost = Union(boxes_[i], boxes_[j]).Area() - boxes_[i].Area() - boxes_[j].Area();
                    if (least < 0 || cost < least) least = cost, bi = i, bj = j;
                }
            Merge(bi, bj);
        }
        return true;
    }
    const std::vector<Box>& Boxes() const { return boxes_; }

private:
    bool Merge(std::size_t i, std::size_t j) {
        boxes_[i] = Union(boxes_[i], boxes_[j]);
        boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(j));
        return true;
    }

    Box target_;
    std::vector<Box> boxes_;
};

using ByTarget = std::map<TextureId, std::vector<std::size_t>>;

ByTarget SplitByTarget(const DrawList& list) {
    ByTarget by;
    for (std::size_t i = 0; i < list.Size(); ++i) by[list[i].target].push_back(i);
    return by;
}

// Where the part `b` (in the texels of the texture the command draws) shows on the command's target.
Box Shown(const DrawCommand& c, const Box& b, TextureSize texture, const Rect& bounds) {
    if (c.value != 0) return ToBox(bounds);   // turned: anywhere it reaches
    const Rect src = c.hasSrc ? c.src : Rect{0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)};
    if (src.w <= 0 || src.h <= 0) return {};
    const Box part = Intersect(b, ToBox(src));
    if (part.Empty()) return {};
    const float sx = c.rect.w / src.w, sy = c.rect.h / src.h;
    // A texel of margin: a scaled copy mixes neighbouring texels.
    const Box out{c.rect.x + (part.x0 - src.x) * sx - 1, c.rect.y + (part.y0 - src.y) * sy - 1,
                  c.rect.x + (part.x1 - src.x) * sx + 1, c.rect.y + (part.y1 - src.y) * sy + 1};
    return Intersect(out, ToBox(bounds));
}

}  // namespace

std::optional<ChangedAreas> FindChangedAreas(const DrawList& drawn, const DrawList& shown, Renderer& renderer,
                                             TextureSize screen, const std::vector<TargetArea>& alsoRedraw) {
    auto sizeOf = [&](TextureId target) { return target ? renderer.GetTextureSize(target) : screen; };
    const ByTarget drawnBy = SplitByTarget(drawn), shownBy = SplitByTarget(shown);
    ChangedAreas result;
    result.bounds.reserve(drawn.Size());
    for (std::size_t i = 0; i < drawn.Size(); ++i) result.bounds.push_back(TouchedArea(drawn[i], renderer, sizeOf(drawn[i].target)));

    // Each target's drawing begins by clearing all of it (an area drawn again starts from the
    // same clear) and ends before anything shows it.
    for (const auto& [target, commands] : drawnBy) {
        const DrawCommand& first = drawn[commands.front()];
        if (first.kind != DrawCommand::Kind::Clear || first.hasClip) return std::nullopt;
    }
    for (std::size_t i = 0; i < drawn.Size(); ++i) {
        const DrawCommand& c = drawn[i];
        if (c.kind != DrawCommand::Kind::Texture) continue;
        const auto it = drawnBy.find(c.texture);
        if (it != drawnBy.end() && (c.texture == c.target || it->second.back() > i)) return std::nullopt;
    }

    std::map<TextureId, Areas> areas;
    auto areasOf = [&](TextureId target) -> Areas& {
        const TextureSize size = sizeOf(target);
        return areas.try_emplace(target, Box{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)})
            .first->second;
    };
    // The commands that differ, old and new.
    static const std::vector<std::size_t> kNone;
    for (const auto& entry : drawnBy) {
        // Named apart: lambdas below take them (clang 14 does not capture structured bindings).
        const TextureId target = entry.first;
        const std::vector<std::size_t>& now = entry.second;
        const auto it = shownBy.find(target);
        const std::vector<std::size_t>& before = it == shownBy.end() ? kNone : it->second;
        Areas& a = areasOf(target);
        auto old = [&](std::size_t k) { a.Add(ToBox(TouchedArea(shown[before[k]], renderer, sizeOf(target)))); };
        auto now_ = [&](std::size_t k) { a.Add(ToBox(result.bounds[now[k]])); };
        if (before.size() == now.size()) {
            for (std::size_t k = 0; k < now.size(); ++k)
                if (!(shown[before[k]] == drawn[now[k]])) old(k), now_(k);
            continue;
        }
        std::size_t head = 0, tail = 0;
        const std::size_t shorter = std::min(before.size(), now.size());
        while (head < shorter && shown[before[head]] == drawn[now[head]]) ++head;
        while (tail < shorter - head && shown[before[before.size() - 1 - tail]] == drawn[now[now.size() - 1 - tail]]) ++tail;
        for (std::size_t k = head; k + tail < before.size(); ++k) old(k);
        for (std::size_t k = head; k + tail < now.size(); ++k) now_(k);
    }
    // A target drawn before but not in this frame keeps its pixels, as a whole frame leaves them.
    for (const TargetArea& extra : alsoRedraw)
        if (drawnBy.count(extra.target)) areasOf(extra.target).Add(ToBox(extra.area));

    // Grow until settled: where a command shows a target's changed part, and wherever an area
    // would cut a command that cut draws otherwise.
    auto exact = [&](const DrawCommand& c) {
        return c.kind != DrawCommand::Kind::Texture ||
               renderer.ClipsExactly(c.texture, c.rect, c.hasSrc ? std::optional<Rect>(c.src) : std::nullopt, c.value);
    };
    std::vector<char> isExact(drawn.Size(), -1);
    int round = 0;
    for (bool grew = true; grew; ++round) {
        if (round == kMostRounds) return std::nullopt;
        grew = false;
        for (std::size_t i = 0; i < drawn.Size(); ++i) {
            const DrawCommand& c = drawn[i];
            if (c.kind != DrawCommand::Kind::Texture) continue;
            const auto shownTarget = areas.find(c.texture);
            if (shownTarget == areas.end() || !drawnBy.count(c.texture)) continue;
            const std::vector<Box> parts = shownTarget->second.Boxes();
            for (const Box& part : parts)
                grew |= areasOf(c.target).Add(Shown(c, part, sizeOf(c.texture), result.bounds[i]));
        }
        for (auto& [target, a] : areas) {
            const auto commands = drawnBy.find(target);
            if (commands == drawnBy.end()) continue;
            for (std::size_t i : commands->second) {
                const Box b = ToBox(result.bounds[i]);
                bool cut = false;
                for (const Box& area : a.Boxes()) cut |= b.Overlaps(area) && !b.Inside(area);
                if (!cut) continue;
                if (isExact[i] < 0) isExact[i] = exact(drawn[i]) ? 1 : 0;
                if (!isExact[i]) grew |= a.Add(b);
            }
        }
    }

    // Every target's drawing ends before what shows it: by their last commands, the screen last.
    std::vector<std::pair<std::size_t, TextureId>> order;
    for (const auto& [target, a] : areas)
        if (!a.Boxes().empty() && drawnBy.count(target)) order.emplace_back(target ? drawnBy.at(target).back() : drawn.Size(), target);
    std::sort(order.begin(), order.end());
    for (const auto& [last, target] : order) {
        ChangedAreas::Target t;
        t.target = target;
        for (const Box& b : areas.at(target).Boxes()) t.areas.push_back(ToRect(b));
        result.targets.push_back(std::move(t));
    }
    return result;
}

}  // namespace engine

/*
 * Scrolls three layers of pieces by recycling the pieces it was given. Start takes one width from
 * the first cloud piece and spaces every layer by it; from then on Update shifts each layer by
 * speed times frame time, and UpdatePosition sends pieces that have left back to the right. Update
 * does nothing until that width is positive, so the layers have to be set before the component
 * first runs.
 */
#include "game/minigame/InfiniteBackground.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/widget/RectTransform.h"

void InfiniteBackground::SetLayers(Pieces clouds, Pieces mountains, Pieces tiles) {
    _clouds = std::move(clouds);
    _mountains = std::move(mountains);
    _tiles = std::move(tiles);
}

void InfiniteBackground::StartScroll() {
    isScrolling = true;
    scrollSpeed = DEFAULT_SCROLL_SPEED;
}

void InfiniteBackground::FastScroll() {
    isScrolling = true;
    scrollSpeed = FAST_SCROLL_SPEED;
}

void InfiniteBackground::StopScroll() { isScrolling = false; }

void InfiniteBackground::Start() {
    if (_clouds.empty() || !_clouds.front()) {
        engine::Log::Error("[InfiniteBackground] no cloud pieces; the background does not scroll");
        return;
    }
    // Mountains and tiles are spaced and wrapped by this cloud width as well, so their pieces need
    // the same width.
    backgroundWidth = _clouds.front()->Size().x;
    InitializePosition(_clouds);
    InitializePosition(_mountains);
    InitializePosition(_tiles);
}

void InfiniteBackground::Update() {
    // Without a piece width a piece would be moved back on every frame.
    if (!isScrolling || backgroundWidth <= 0) return;
    const float movement = scrollSpeed * engine::Time::DeltaTime();
    UpdatePosition(_clouds, movement);
    UpdatePosition(_mountains, movement);
    UpdatePosition(_tiles, movement);
}

void InfiniteBackground::InitializePosition(const Pieces& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (!pieces[i]) continue;
        const engine::Vec2 p = pieces[i]->AnchoredPosition();
        pieces[i]->SetAnchoredPosition({backgroundWidth * static_cast<float>(i), p.y});
    }
}

void InfiniteBackground::UpdatePosition(const Pieces& pieces, float movement) {
    for (const auto& piece : pieces) {
        if (!piece) continue;
        engine::Vec2 p = piece->AnchoredPosition();
        p.x -= movement;
        piece->SetAnchoredPosition(p);
        if (p.x <= -backgroundWidth) {
            // Behind the rightmost piece as the layer stands now (pieces moved in this pass,
            // this one included), overlapping it a little.
            float rightmost = -std::numeric_limits<float>::infinity();
            // The search includes the piece itself, so the result is finite even for a layer of
            // one: at width 1080 a lone piece at -1080 lands at -1080 + 1080 - 5 = -5.
            for (const auto& other : pieces) {
                if (other) rightmost = std::max(rightmost, other->AnchoredPosition().x);
            }
            p.x = rightmost + backgroundWidth - OVERLAP;
            piece->SetAnchoredPosition(p);
        }
    }
}

#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace engine::widget {
class RectTransform;
}

// Scrolls three horizontal layers of background pieces (clouds, mountains, ground tiles) to the
// left without end: a piece that has left the screen moves behind the rightmost piece of its
// layer. The scene starts, speeds up and stops the scroll through the public operations.
class InfiniteBackground : public engine::Component {
public:
    using Pieces = std::vector<engine::Ref<engine::widget::RectTransform>>;

    static constexpr float DEFAULT_SCROLL_SPEED = 200.0f;
    static constexpr float FAST_SCROLL_SPEED = 2000.0f;
    // Pieces overlap by this much so no gap shows between them.
    static constexpr float OVERLAP = 5.0f;

    // Units per second.
    float scrollSpeed = DEFAULT_SCROLL_SPEED;
    bool isScrolling = false;
    // Width of one piece: the first cloud piece's, taken when the component first runs.
    float backgroundWidth = 0;

    // The pieces of the three layers (values of the scene object); each layer has one or more.
    void SetLayers(Pieces clouds, Pieces mountains, Pieces tiles);
    const Pieces& Clouds() const { return _clouds; }
    const Pieces& Mountains() const { return _mountains; }
    const Pieces& Tiles() const { return _tiles; }

    void StartScroll();
    void FastScroll();
    // Freezes the layers where they are; the speed stays.
    void StopScroll();

    // Piece i of the layer stands at backgroundWidth * i.
    void InitializePosition(const Pieces& pieces);
    // Moves the layer left; a piece at or past -backgroundWidth goes behind the rightmost one.
    void UpdatePosition(const Pieces& pieces, float movement);

protected:
    void Start() override;
    void Update() override;

private:
    Pieces _clouds;
    Pieces _mountains;
    Pieces _tiles;
};

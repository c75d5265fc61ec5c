#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Fits the anchors of its object's rectangle to the screen's safe area (the part no notch or
// rounded corner covers), again whenever the safe area changes, for example when the device
// turns. Anchors are fractions of the screen from its bottom-left corner.
class SafeArea : public engine::Component {
public:
    engine::Vec2 minAnchor{0, 0};
    engine::Vec2 maxAnchor{1, 1};

    // The anchors that a safe area (in screen pixels, top-left origin) gives on a screen of
    // that size; the whole screen for an empty screen.
    static void AnchorsFor(engine::Rect safeArea, float screenWidth, float screenHeight, engine::Vec2& min,
                           engine::Vec2& max);

protected:
    void Start() override;
    void Update() override;

private:
    void ApplySafeArea();
};

#pragma once
#include "engine/ui/StyleProperty.h"

namespace engine::ui {

// Eases progress t in [0, 1] with one of the standard curves (back/elastic may leave [0, 1]).
float Ease(Easing easing, float t);

// Mixes two values of one property kind at progress t; kinds that cannot be mixed (keywords,
// lengths of different units) jump to `to`.
StyleValue Interpolate(const StyleValue& from, const StyleValue& to, float t);

// One running property transition of an element.
struct ActiveTransition {
    PropertyId property;
    StyleValue from;
    StyleValue to;
    float duration = 0;   // seconds
    float delay = 0;      // seconds
    float elapsed = 0;    // seconds since the change, delay included
    Easing easing = Easing::Ease;
    bool fresh = true;    // started in this frame's style pass: time starts next frame

    bool Finished() const { return elapsed >= delay + duration; }
    StyleValue Current() const;
};

}  // namespace engine::ui

#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::ui {
class Element;
}

namespace engine::ui::flex {

// The axis on which an element's own min/max sizes are left out of its answer.
enum class RawAxis : std::uint8_t { None, Width, Height };

// Where a given height comes from, which decides what it is good for.
enum class Given : std::uint8_t {
    Definite,   // set, or stretched or flexed where that is definite: percentages of it resolve
    Imposed,    // flexed where that is not definite: lines break at it, percentages count as auto
    Content,    // the box's own content within its min/max: neither
};

// What a container asks of one element; the whole input of a layout step.
//  - width/height: the border-box size on that axis when the asker has decided it (already
//    within the element's min/max; heightIs says what a height is); NaN asks the element to
//    size itself to its content.
//  - baseW/baseH: the containing box's content size, which percentages resolve against (margins
//    and paddings against baseW); NaN when that size is not definite, and percentages of it then
//    count as auto.
//  - raw: the axis on which the answer is the content's size without the element's own min/max
//    (a flex base size; the min/max clamp it afterwards, as the hypothetical main size).
//  - minContent: answer only the min-content width in x (the narrowest the content fits: text
//    broken at every opportunity, wrapping rows one item wide); the sizes are then unused.
//  - perform: also place the children and write their rectangles; otherwise only measure.
//  - heightIs: what a given height is (Given); widths given are always definite.
struct Request {
    float width = NAN, height = NAN;
    float baseW = NAN, baseH = NAN;
    RawAxis raw = RawAxis::None;
    bool minContent = false;
    bool perform = false;
    Given heightIs = Given::Definite;
    // The same request with both sizes decided (a clamped size asks again).
    Request Sized(float w, float h, Given hIs) const {
        Request r = *this;
        r.width = w;
        r.height = h;
        r.heightIs = hIs;
        return r;
    }
};

// Lays out or measures one element for a step that needs a child's size.
class Sizer {
public:
    virtual engine::Vec2 Size(Element& e, const Request& request) = 0;

protected:
    ~Sizer() = default;
};

}  // namespace engine::ui::flex

#pragma once
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::widget {

class Canvas;

// Where a widget stands on its canvas: its pivot's place and the accumulated scale, and its
// rectangle relative to the pivot (unscaled). Canvas units, y up.
struct Frame {
    Vec2 origin{};
    Vec2 scale{1, 1};
    Vec2 min{};
    Vec2 size{};

    Rect World() const;
};

// The frame of a child laid out inside its parent's frame (places the child's transform).
Frame ChildFrame(const Frame& parent, GameObject& child);
// The frame of any object, walking up to its canvas (a zero frame when it has none).
Frame FrameOf(GameObject& object);
// The nearest canvas at or above the object, or nullptr.
Canvas* CanvasOf(GameObject& object);

}  // namespace engine::widget

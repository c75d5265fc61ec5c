#pragma once
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include "engine/widget/Layout.h"

namespace engine::widget {

class Graphic;
class Button;

// Root of a widget tree drawn over the whole screen. Its size in canvas units is the screen
// size divided by the scale of its CanvasScaler (1 without one); y goes up from the bottom.
// Canvases draw in sort order (then creation order); within one, the hierarchy order: a later
// sibling draws over an earlier one. Pointer presses and releases reach the topmost widget
// under the pointer, unless a layer drawn over the canvas (an interface document with an
// element there) catches them first; a release over the button that took the press clicks it.
class Canvas : public Component {
public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // Pixels per canvas unit now.
    float ScaleFactor() const;
    // Size in canvas units.
    Vec2 Size() const;
    // Screen pixels (top-left origin, y down) to canvas units (bottom-left origin, y up), and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Rect CanvasToScreen(Rect canvasRect) const;

    // Lays the tree out now (drawing and hit tests do it themselves).
    void LayoutNow();
    // The topmost graphic under the point (canvas units) that catches the pointer, or none.
    Ref<Graphic> Raycast(Vec2 canvasPoint);
    // The graphics of this canvas in draw order.
    std::vector<Ref<Graphic>> GraphicsInDrawOrder();

    // Across every drawing layer: the topmost pointer-catching graphic under a screen point
    // (none when the topmost layer that catches the pointer there is not a canvas).
    static Ref<Graphic> RaycastAll(Vec2 screenPoint);
    // The button that a press at the screen point reaches (none when something else is on top).
    static Ref<Button> ButtonAt(Vec2 screenPoint);

    void Update() override;
    // True when a graphic of this canvas catches the pointer at the screen point.
    bool CatchesPointer(Vec2 screenPoint) override;
    bool WantsRender() const override { return true; }
    int RenderOrder() const override { return sortOrder_; }
    void Render(Renderer& renderer) override;

private:
    struct Item {
        Graphic* graphic;
        Rect world;
    };
    // An object of the tree in draw order (parents before children, siblings in order), with
    // its parent's place in the list (-1 for the canvas's own object).
    struct Node {
        GameObject* object;
        int parent;
    };
    struct Placed {
        int node;
        Graphic* graphic;
    };
    // The tree's objects and graphics, found again only after the hierarchy changed.
    void Register();
    // Lays the tree out and gives its enabled graphics in draw order with their rectangles.
    void Collect(std::vector<Item>& out);

    int sortOrder_ = 0;
    std::vector<Node> nodes_;
    std::vector<Placed> graphics_;
    bool registered_ = false;
    std::uint64_t registeredAt_ = 0;  // the world's structure count when registered
    std::vector<Frame> frames_;       // one per node, this layout's
    std::vector<Item> items_;         // this drawing's or hit test's
};

}  // namespace engine::widget

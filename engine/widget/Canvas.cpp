/*
 * Flattens the object tree under a canvas into a list, lays it out, and uses the result both to
 * draw and to find what the pointer hits. Collect is the common path: Register refreshes the list,
 * frames are worked out parent first, and enabled graphics come out in draw order, which Render
 * walks forwards and Raycast backwards. Layout is in canvas units, converted to and from pixels
 * through ScaleFactor. Update turns touches into button clicks, with its state shared through the
 * world's input.
 */
#include "engine/widget/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/widget/Button.h"
#include "engine/widget/CanvasScaler.h"
#include "engine/widget/Graphic.h"

namespace engine::widget {

float Canvas::ScaleFactor() const {
    if (auto s = GetGameObject().GetComponent<CanvasScaler>())
        return s->ScaleFor(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return 1;
}

Vec2 Canvas::Size() const {
    const float k = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / k, static_cast<float>(Screen::Height()) / k};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    const float k = ScaleFactor();
    return {p.x / k, (static_cast<float>(Screen::Height()) - p.y) / k};
}

Rect Canvas::CanvasToScreen(Rect r) const {
    const float k = ScaleFactor();
    // The rectangle's top edge in canvas units becomes its y on screen. At height 1920 and scale
    // 2, {10, 20, 100, 50} gives y = 1920 - 70 * 2 = 1780, so {20, 1780, 200, 100}.
    return {r.x * k, static_cast<float>(Screen::Height()) - (r.y + r.h) * k, r.w * k, r.h * k};
}

void Canvas::Register() {
    const std::uint64_t now = World::Current().StructureChanges();
    // An unchanged structure count is taken to mean that the raw pointers in nodes_ and graphics_
    // still match the tree, so the walk is skipped.
    if (registered_ && registeredAt_ == now) return;
    nodes_.clear();
    graphics_.clear();
    struct Walker {
        Canvas& canvas;
        void Visit(GameObject& object, int parent) {
            const int self = static_cast<int>(canvas.nodes_.size());
            canvas.nodes_.push_back({&object, parent});
            for (auto& c : object.Components())
                if (auto* g = dynamic_cast<Graphic*>(c.get())) canvas.graphics_.push_back({self, g});
            for (GameObject* child : object.GetTransform().Children()) {
                // Skipping the child here leaves out everything below it as well.
                if (!child->ActiveSelf() || child->IsDestroying()) continue;
                if (child->GetComponent<Canvas>()) continue;  // a nested canvas draws itself
                Visit(*child, self);
            }
        }
    } walker{*this};
    walker.Visit(GetGameObject(), -1);
    registered_ = true;
    registeredAt_ = now;
}

void Canvas::Collect(std::vector<Item>& out) {
    Register();
    out.clear();
    frames_.resize(nodes_.size());
    // Node 0 is the canvas's own object, the only one without a parent in the list. A later node's
    // parent has a lower index, so its frame is ready when the loop needs it.
    frames_[0] = FrameOf(GetGameObject());
    for (std::size_t i = 1; i < nodes_.size(); ++i)
        frames_[i] = ChildFrame(frames_[static_cast<std::size_t>(nodes_[i].parent)], *nodes_[i].object);
    // Enabled is tested on each call and not in Register, so the cached list also holds disabled
    // graphics.
    for (const Placed& p : graphics_)
        if (p.graphic->Enabled() && !p.graphic->IsDestroying())
            out.push_back({p.graphic, frames_[static_cast<std::size_t>(p.node)].World()});
}

void Canvas::LayoutNow() { Collect(items_); }

std::vector<Ref<Graphic>> Canvas::GraphicsInDrawOrder() {
    std::vector<Item> items;
    Collect(items);
    std::vector<Ref<Graphic>> out;
    for (auto& i : items) out.emplace_back(i.graphic);
    return out;
}

Ref<Graphic> Canvas::Raycast(Vec2 point) {
    Collect(items_);
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->graphic->RaycastTarget() && it->world.Contains(point)) return Ref<Graphic>(it->graphic);
    return {};
}

bool Canvas::CatchesPointer(Vec2 screen) { return static_cast<bool>(Raycast(ScreenToCanvas(screen))); }

Ref<Graphic> Canvas::RaycastAll(Vec2 screen) {
    // The pointer belongs to the topmost layer that catches it: a canvas, or something else
    // drawn over the canvases (an interface document), which hides them from it.
    auto* top = dynamic_cast<Canvas*>(World::Current().PointerLayerAt(screen).Get());
    return top ? top->Raycast(top->ScreenToCanvas(screen)) : Ref<Graphic>();
}

// A disabled button is passed over for one further up, but a non-interactable one is still
// returned, so it takes the press without being clicked.
Ref<Button> Canvas::ButtonAt(Vec2 screen) {
    auto g = RaycastAll(screen);
    if (!g) return {};
    // The press goes to the nearest button at or above the graphic that caught it.
    for (GameObject* o = &g->GetGameObject(); o; o = o->GetTransform().Parent().Get())
        if (auto b = o->GetComponent<Button>(); b && b->Enabled()) return b;
    return {};
}

void Canvas::Update() {
    // One canvas routes the pointer for all of them, once a frame; what each finger pressed is
    // kept with the input until its release.
    InputState::PressRouting& presses = World::Current().Input().Presses();
    if (presses.routedFrame == Time::FrameCount()) return;
    presses.routedFrame = Time::FrameCount();

    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            // A press over no button stores an empty reference, so sliding onto a button before
            // the release clicks nothing.
            presses.pressed[t.fingerId] = Ref<Object>(ButtonAt(t.position));
        } else if (t.phase == TouchPhase::Ended) {
            auto it = presses.pressed.find(t.fingerId);
            if (it == presses.pressed.end()) continue;
            Ref<Button> down = it->second.Cast<Button>();
            // Erased before Click, so the entry is gone whatever the listeners do.
            presses.pressed.erase(it);
            if (down && ButtonAt(t.position) == down && down->Interactable()) down->Click();
        }
    }
}

void Canvas::Render(Renderer& renderer) {
    Collect(items_);
    const float k = ScaleFactor();
    for (auto& i : items_) i.graphic->Draw(renderer, CanvasToScreen(i.world), k);
}

}  // namespace engine::widget

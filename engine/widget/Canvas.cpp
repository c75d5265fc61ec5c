#include "engine/widget/Canvas.h"

#include <algorithm>
#include <map>

#include "engine/loop/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/widget/Button.h"
#include "engine/widget/CanvasScaler.h"
#include "engine/widget/Graphic.h"
#include "engine/widget/Layout.h"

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
    return {r.x * k, static_cast<float>(Screen::Height()) - (r.y + r.h) * k, r.w * k, r.h * k};
}

void Canvas::Collect(std::vector<Item>& out) {
    // Depth first, parents before children, siblings in order: the draw order.
    struct Walker {
        std::vector<Item>& out;
        void Visit(GameObject& object, const Frame& frame) {
            for (auto& c : object.Components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && !g->IsDestroying())
                    out.push_back({g, frame.World()});
            for (GameObject* child : object.GetTransform().Children()) {
                if (!child->ActiveSelf() || child->IsDestroying()) continue;
                if (child->GetComponent<Canvas>()) continue;  // a nested canvas draws itself
                Visit(*child, ChildFrame(frame, *child));
            }
        }
    } walker{out};
    walker.Visit(GetGameObject(), FrameOf(GetGameObject()));
}

void Canvas::LayoutNow() {
    std::vector<Item> items;
    Collect(items);
}

std::vector<Ref<Graphic>> Canvas::GraphicsInDrawOrder() {
    std::vector<Item> items;
    Collect(items);
    std::vector<Ref<Graphic>> out;
    for (auto& i : items) out.emplace_back(i.graphic);
    return out;
}

Ref<Graphic> Canvas::Raycast(Vec2 point) {
    std::vector<Item> items;
    Collect(items);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->RaycastTarget() && it->world.Contains(point)) return Ref<Graphic>(it->graphic);
    return {};
}

bool Canvas::CatchesPointer(Vec2 screen) { return static_cast<bool>(Raycast(ScreenToCanvas(screen))); }

Ref<Graphic> Canvas::RaycastAll(Vec2 screen) {
    // The pointer belongs to the topmost layer that catches it: a canvas, or something else
    // drawn over the canvases (an interface document), which hides them from it.
    auto* top = dynamic_cast<Canvas*>(Engine::Current().PointerLayerAt(screen).Get());
    return top ? top->Raycast(top->ScreenToCanvas(screen)) : Ref<Graphic>();
}

Ref<Button> Canvas::ButtonAt(Vec2 screen) {
    auto g = RaycastAll(screen);
    if (!g) return {};
    // The press goes to the nearest button at or above the graphic that caught it.
    for (GameObject* o = &g->GetGameObject(); o; o = o->GetTransform().Parent().Get())
        if (auto b = o->GetComponent<Button>(); b && b->Enabled()) return b;
    return {};
}

void Canvas::Update() {
    // One canvas handles the pointer for all of them, once a frame.
    static const Engine* lastEngine = nullptr;
    static int lastFrame = -1;
    static std::map<int, Ref<Button>> pressed;  // by finger
    const Engine* engine = &Engine::Current();
    if (engine == lastEngine && lastFrame == Time::FrameCount()) return;
    if (engine != lastEngine) pressed.clear();
    lastEngine = engine;
    lastFrame = Time::FrameCount();

    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.phase == TouchPhase::Began) {
            pressed[t.fingerId] = ButtonAt(t.position);
        } else if (t.phase == TouchPhase::Ended) {
            auto it = pressed.find(t.fingerId);
            if (it == pressed.end()) continue;
            Ref<Button> down = it->second;
            pressed.erase(it);
            if (down && ButtonAt(t.position) == down && down->Interactable()) down->Click();
        }
    }
}

void Canvas::Render(Renderer& renderer) {
    std::vector<Item> items;
    Collect(items);
    const float k = ScaleFactor();
    for (auto& i : items) i.graphic->Draw(renderer, CanvasToScreen(i.world), k);
}

}  // namespace engine::widget

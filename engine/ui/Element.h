#pragma once
#include <any>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/CallbackList.h"
#include "engine/base/Subscription.h"
#include "engine/core/Math.h"
#include "engine/ui/ClassList.h"
#include "engine/ui/ElementRef.h"
#include "engine/ui/Events.h"
#include "engine/ui/Scheduler.h"
#include "engine/ui/Style.h"
#include "engine/ui/StyleSheet.h"
#include "engine/ui/Transition.h"

namespace engine::ui {

class Panel;

enum class PickingMode : std::uint8_t { Position, Ignore };

// A node of the retained UI tree. A parent owns its children; everything else refers to
// elements through ElementRef. Usable without a panel (then it is simply not attached).
class Element : public engine::Trackable {
public:
    explicit Element(std::string name = {});
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // Type name used by selectors and layout documents ("VisualElement", "Label", ...).
    virtual std::string_view TypeName() const { return "VisualElement"; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name);

    // --- style classes (a change restyles the element and may start transitions)
    void AddClass(std::string_view cls);
    void RemoveClass(std::string_view cls);
    void ToggleClass(std::string_view cls);
    // Adds or removes `cls` as `on` says.
    void EnableClass(std::string_view cls, bool on);
    bool HasClass(std::string_view cls) const;
    const std::vector<std::string>& Classes() const { return classes_.Items(); }
    void ClearClasses();

    // --- tree
    Element* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    // The child at `index`, or none.
    ElementRef<Element> ChildAt(std::size_t index) const;
    Element* RawChild(std::size_t index) const { return children_[index].get(); }
    // Takes ownership of `child` and appends it to this element's content container.
    Element& Add(std::unique_ptr<Element> child);
    // Creates, appends and returns a child of type T.
    template <class T = Element, class... Args>
    T& AddNew(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        Add(std::move(child));
        return ref;
    }
    Element& Insert(std::size_t index, std::unique_ptr<Element> child);
    // Detaches this element from its parent and hands it to the caller (nullptr without parent).
    std::unique_ptr<Element> RemoveFromParent();
    // Destroys every child (of the content container).
    void Clear();
    std::size_t IndexInParent() const;
    // Where Add puts children: the element itself, or an inner container (scroll views).
    virtual Element& ContentContainer() { return *this; }

    // --- queries (descendants only, document order; a miss gives none)
    template <class T = Element>
    ElementRef<T> Q(std::string_view name) const {
        ElementRef<T> found;
        Visit([&](Element& e) {
            if (e.name_ == name) {
                if (T* t = dynamic_cast<T*>(&e)) {
                    found = ElementRef<T>(t);
                    return false;
                }
            }
            return true;
        });
        return found;
    }
    template <class T = Element>
    std::vector<ElementRef<T>> QueryAll(std::string_view name) const {
        std::vector<ElementRef<T>> out;
        Visit([&](Element& e) {
            if (e.name_ == name)
                if (T* t = dynamic_cast<T*>(&e)) out.emplace_back(t);
            return true;
        });
        return out;
    }
    ElementRef<Element> Self() { return ElementRef<Element>(this); }
    template <class T>
    ElementRef<T> SelfAs() { return Self().Cast<T>(); }

    // --- style
    InlineStyle& Style() { return inline_; }
    const InlineStyle& Style() const { return inline_; }
    // Valid after a style pass of the element's panel (or Panel::ResolveStyle).
    const ResolvedStyle& Resolved() const { return shown_ ? *shown_ : computed_; }
    // Style sheets that apply to this element and its descendants.
    void AddStyleSheet(std::shared_ptr<const StyleSheet> sheet);
    const std::vector<std::shared_ptr<const StyleSheet>>& StyleSheets() const { return sheets_; }
    const std::vector<ActiveTransition>& Transitions() const { return transitions_; }

    // --- layout
    // Border box relative to the parent's border box, from the last layout pass.
    engine::Rect Layout() const { return layout_; }
    // Border box in panel coordinates, translate and scale included.
    engine::Rect WorldBound() const;
    // Maps element-local points to panel coordinates: panel = (x, y) + local * (sx, sy).
    struct WorldTransform {
        float x = 0, y = 0, sx = 1, sy = 1;
    };
    WorldTransform ToWorld() const;
    // The same from the parent's mapping (its ToWorld), for walks down the tree.
    WorldTransform ToWorldUnder(const WorldTransform& parentWorld) const;
    // Content box (border box less borders and padding), relative to the element.
    engine::Rect ContentRect() const;
    // Where in this box a cover-fit background picture puts its focus (engine/assets/
    // PictureFocus.h), in fractions of the box: the whole box unless told, a part of it when
    // other boxes hide the rest.
    void SetPictureAim(engine::Rect aim) { pictureAim_ = aim; }
    engine::Rect PictureAim() const { return pictureAim_; }
    // Text leaves measure themselves; `maxWidth` NaN means no limit.
    virtual bool HasMeasure() const { return false; }
    virtual engine::Vec2 Measure(float maxWidth) const;
    // Offset applied to children (scroll views scroll their content).
    virtual engine::Vec2 ChildOffset() const { return {}; }

    // --- state
    bool EnabledSelf() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EnabledInHierarchy() const;
    PickingMode GetPickingMode() const { return picking_; }
    void SetPickingMode(PickingMode mode) { picking_ = mode; }
    Panel* GetPanel() const { return panel_; }
    bool IsAttached() const { return panel_ != nullptr; }
    // True once a style pass has resolved this element's style.
    bool IsStyled() const { return styled_; }
    std::uint8_t PseudoStates() const;
    std::any& UserData() { return userData_; }

    // --- events
    // Calls `handler` for every event of type E this element handles, in the order handlers
    // were added, until the subscription ends (or this element goes).
    template <class E>
    engine::Subscription RegisterCallback(std::function<void(E&)> handler) {
        return HandlersOf(E::kType).Add([h = std::move(handler)](EventBase& e) { h(static_cast<E&>(e)); });
    }
    bool HasHandlers(EventType type) const;
    // Runs this element's handlers of the event's type (no propagation).
    void HandleEvent(EventBase& event);

    // --- scheduling
    Scheduler& Schedule();

    // --- internal, used by Panel, layout and the style pass
    void MarkStyleDirty();
    void MarkLayoutDirty();
    void SetHoverState(bool on);
    void SetActiveState(bool on);

protected:
    // Appends to this element itself, bypassing ContentContainer (for building inner parts).
    Element& AddDirect(std::unique_ptr<Element> child) { return InsertRaw(children_.size(), std::move(child)); }
    // Called for every event this element handles, before the registered handlers.
    virtual void OnEvent(EventBase&) {}
    void ForEachChild(const std::function<void(Element&)>& fn) const {
        for (const auto& c : children_) fn(*c);
    }

private:
    friend class Panel;
    friend class StyleResolver;
    friend class FlexLayout;
    friend class InlineStyle;

    using Handlers = engine::CallbackList<EventBase&>;
    Handlers& HandlersOf(EventType type);
    // Depth-first, document order; stops when fn returns false.
    bool Visit(const std::function<bool(Element&)>& fn) const;
    void SetPanel(Panel* panel);
    Element& InsertRaw(std::size_t index, std::unique_ptr<Element> child);

    std::string name_;
    engine::Rect pictureAim_{0, 0, 1, 1};
    ClassList classes_;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    Panel* panel_ = nullptr;

    InlineStyle inline_{*this};
    ResolvedStyle computed_;   // sheets + inline + inheritance, no transitions
    // computed_ with the running transitions applied, held only while some run: most elements
    // never transition, and a second copy of every value would double the element's size.
    std::unique_ptr<ResolvedStyle> shown_;
    bool styled_ = false;
    bool styleDirty_ = true;
    bool childStyleDirty_ = true;
    std::vector<std::shared_ptr<const StyleSheet>> sheets_;
    std::vector<ActiveTransition> transitions_;

    bool layoutDirty_ = true;
    engine::Rect layout_{};
    struct LayoutCache {
        bool valid = false;
        std::uint8_t raw = 0;   // flex::RawAxis of the request
        bool minContent = false;
        std::uint8_t heightIs = 0;   // flex::Given of the request
        float w = 0, h = 0, cw = 0, ch = 0;
        engine::Vec2 size;
        std::uint64_t pass = 0;
    };
    // Nested auto-sized containers ask each child for its size under a few different
    // requests per pass (sizes, percentage bases, raw axis); keeping each answer, keyed by the
    // request, keeps the pass linear in the tree's size. A dirty element drops the answers of
    // earlier passes.
    static constexpr std::size_t kMeasureCacheSize = 8;
    std::array<LayoutCache, kMeasureCacheSize> measureCache_{};
    std::uint8_t measureCacheNext_ = 0;   // the slot written next, oldest first
    LayoutCache layoutCache_;

    bool enabled_ = true;
    bool hover_ = false;
    bool active_ = false;
    PickingMode picking_ = PickingMode::Position;
    // One list per event type, made with the first registration (most elements have none).
    std::unique_ptr<std::array<Handlers, kEventTypeCount>> handlers_;
    std::unique_ptr<Scheduler> scheduler_;
    std::any userData_;
};

}  // namespace engine::ui

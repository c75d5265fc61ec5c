/*
 * Keeps the element tree consistent: parents own their children, and the raw parent and panel
 * pointers are updated as elements are inserted and removed. Changes to identity, state or
 * structure set dirty flags here and on ancestors, which later style and layout passes act on.
 * Panel changes travel down a subtree and send events. World geometry is computed on demand from
 * the last layout and resolved style.
 */
#include "engine/ui/Element.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Panel.h"

namespace engine::ui {
Element::Element(std::string name) : name_(std::move(name)) {}

Element::~Element() {
    EndLife();
    // Children go first so that their tokens are cleared while this element still exists.
    children_.clear();
}

void Element::SetName(std::string name) {
    if (name == name_) return;
    name_ = std::move(name);
    MarkStyleDirty();
}

void Element::AddClass(std::string_view cls) {
    if (cls.empty() || !classes_.Add(cls)) return;
    MarkStyleDirty();
}

void Element::RemoveClass(std::string_view cls) {
    if (classes_.Remove(cls)) MarkStyleDirty();
}

void Element::ToggleClass(std::string_view cls) { EnableClass(cls, !HasClass(cls)); }

void Element::EnableClass(std::string_view cls, bool on) {
    if (on) AddClass(cls);
    else RemoveClass(cls);
}

bool Element::HasClass(std::string_view cls) const { return classes_.Contains(cls); }

void Element::ClearClasses() {
    if (classes_.Clear()) MarkStyleDirty();
}

ElementRef<Element> Element::ChildAt(std::size_t index) const {
    if (index >= children_.size()) return {};
    return children_[index]->Self();
}

Element& Element::Add(std::unique_ptr<Element> child) {
    Element& target = ContentContainer();
    return target.InsertRaw(target.children_.size(), std::move(child));
}

// An index past the end appends. The index counts the content container's children, and that
// container becomes the parent.
Element& Element::Insert(std::size_t index, std::unique_ptr<Element> child) {
    Element& target = ContentContainer();
    return target.InsertRaw(std::min(index, target.children_.size()), std::move(child));
}

Element& Element::InsertRaw(std::size_t index, std::unique_ptr<Element> child) {
    Element& ref = *child;
    if (child->parent_) {
        // Moving an element that already has a parent: take it out first.
        auto owned = child->RemoveFromParent();
        // Both pointers own the same element here; without the release, the assignment below would
        // delete it.
        child.release();
        child = std::move(owned);
        // Removal may have shortened this very list: with A, B, C and A moved to index 3, two
        // children remain and A goes in at 2.
        index = std::min(index, children_.size());
    }
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    ref.MarkStyleDirty();
    ref.layoutDirty_ = false;   // so the walk below reaches the root
    ref.MarkLayoutDirty();
    if (panel_) ref.SetPanel(panel_);
    return ref;
}

std::unique_ptr<Element> Element::RemoveFromParent() {
    if (!parent_) return nullptr;
    Element* parent = parent_;
    auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                           [this](const auto& c) { return c.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this element inside
    // its own method.
    std::unique_ptr<Element> self = std::move(*it);
    parent->children_.erase(it);
    parent_ = nullptr;
    parent->MarkLayoutDirty();
    // Detach handlers already see no parent, while GetPanel still gives the old panel.
    if (panel_) SetPanel(nullptr);
    MarkStyleDirty();
    return self;
}

// Removing children one by one sends attached ones their detach event; dropping the returned
// pointer then destroys them.
void Element::Clear() {
    Element& target = ContentContainer();
    while (!target.children_.empty()) target.children_.back()->RemoveFromParent();
}

// Gives 0 without a parent too, so 0 alone does not identify a first child.
std::size_t Element::IndexInParent() const {
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

void Element::AddStyleSheet(std::shared_ptr<const StyleSheet> sheet) {
    if (!sheet) return;
    sheets_.push_back(std::move(sheet));
    MarkStyleDirty();
}

Element::WorldTransform Element::ToWorld() const { return ToWorldUnder(parent_ ? parent_->ToWorld() : WorldTransform{}); }

// `parent` must be the mapping of the actual parent, whose child offset is still read here.
// Without offset or translate, x 10, width 100 and scale 0.5 give lx = 10 + 50 * 0.5 = 35; under a
// parent at 200 with scale 2 the box starts at 270 with scale 1.
Element::WorldTransform Element::ToWorldUnder(const WorldTransform& parent) const {
    const engine::Vec2 off = parent_ ? parent_->ChildOffset() : engine::Vec2{};
    // Own translate moves the box; own scale grows it around its centre (in the parent's frame).
    const engine::ui::Translate t = Resolved().Translate();
    const engine::ui::Scale s = Resolved().Scale();
    const float cx = layout_.w / 2, cy = layout_.h / 2;
    const float lx = layout_.x + off.x + t.x.Resolve(layout_.w) + cx * (1 - s.x);
    const float ly = layout_.y + off.y + t.y.Resolve(layout_.h) + cy * (1 - s.y);
    return {parent.x + lx * parent.sx, parent.y + ly * parent.sy, s.x * parent.sx, s.y * parent.sy};
}

engine::Rect Element::WorldBound() const {
    const WorldTransform w = ToWorld();
    return {w.x, w.y, layout_.w * w.sx, layout_.h * w.sy};
}

engine::Rect Element::ContentRect() const {
    const ResolvedStyle& s = Resolved();
    // Percentage padding resolves against a width on all four sides, top and bottom too; an
    // element without a parent uses its own.
    const float cw = parent_ ? parent_->layout_.w : layout_.w;
    const float l = s.Float(PropertyId::BorderLeftWidth) + s.Len(PropertyId::PaddingLeft).Resolve(cw);
    const float t = s.Float(PropertyId::BorderTopWidth) + s.Len(PropertyId::PaddingTop).Resolve(cw);
    const float r = s.Float(PropertyId::BorderRightWidth) + s.Len(PropertyId::PaddingRight).Resolve(cw);
    const float b = s.Float(PropertyId::BorderBottomWidth) + s.Len(PropertyId::PaddingBottom).Resolve(cw);
    return {l, t, std::max(0.0f, layout_.w - l - r), std::max(0.0f, layout_.h - t - b)};
}

engine::Vec2 Element::Measure(float) const { return {}; }

void Element::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    MarkStyleDirty();   // :disabled of this element and its descendants
}

bool Element::EnabledInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_)
        if (!e->enabled_) return false;
    return true;
}

std::uint8_t Element::PseudoStates() const {
    std::uint8_t s = 0;
    if (hover_) s |= kPseudoHover;
    if (active_) s |= kPseudoActive;
    if (!EnabledInHierarchy()) s |= kPseudoDisabled;
    return s;
}

Element::Handlers& Element::HandlersOf(EventType type) {
    if (!handlers_) handlers_ = std::make_unique<std::array<Handlers, kEventTypeCount>>();
    return (*handlers_)[static_cast<std::size_t>(type)];
}

bool Element::HasHandlers(EventType type) const {
    return handlers_ && !(*handlers_)[static_cast<std::size_t>(type)].Empty();
}

void Element::HandleEvent(EventBase& event) {
    const auto self = Self();  // a handler may destroy this element
    event.currentTarget = self;
    if (auto* p = dynamic_cast<PointerEventBase*>(&event)) {
        // Only the corner is subtracted and scale is not divided out: 20 panel units from the left
        // edge read as 20 at scale 2 as well.
        const engine::Rect wb = WorldBound();
        p->localPosition = {p->position.x - wb.x, p->position.y - wb.y};
    }
    OnEvent(event);
    // OnEvent may have destroyed this element, so `self` is tested before any member is read.
    if (!self || !handlers_) return;
    // Handlers may end or add others, or destroy this element, while they run.
    (*handlers_)[static_cast<std::size_t>(event.type)].Invoke(event);
}

Scheduler& Element::Schedule() {
    if (!scheduler_) scheduler_ = std::make_unique<Scheduler>(*this);
    if (panel_) panel_->WatchScheduler(*this);
    return *scheduler_;
}

void Element::MarkStyleDirty() {
    styleDirty_ = true;
    // Stops at the first flagged ancestor, counting on those above it being flagged already; code
    // that clears childStyleDirty_ must keep that true.
    for (Element* p = parent_; p && !p->childStyleDirty_; p = p->parent_) p->childStyleDirty_ = true;
}

// FlexLayout answers a repeated request to a clean element from its cache without visiting
// children, so a clean ancestor could hide this change.
void Element::MarkLayoutDirty() {
    // Always walk to the root: a hidden subtree may keep dirty nodes under a clean ancestor.
    layoutDirty_ = true;
    for (Element* p = parent_; p; p = p->parent_) p->layoutDirty_ = true;
}

void Element::SetHoverState(bool on) {
    if (hover_ == on) return;
    hover_ = on;
    MarkStyleDirty();
}

void Element::SetActiveState(bool on) {
    if (active_ == on) return;
    active_ = on;
    MarkStyleDirty();
}

// Excludes this element itself. A false from `fn` ends the whole walk at any depth. `fn` must not
// add or remove children in the lists being iterated.
bool Element::Visit(const std::function<bool(Element&)>& fn) const {
    for (const auto& c : children_) {
        if (!fn(*c)) return false;
        if (!c->Visit(fn)) return false;
    }
    return true;
}

// GetPanel gives the old panel during the detach event and the new one during the attach event; a
// move between panels sends both. An element is handled before its children, and an unchanged
// panel ends the call without visiting them.
void Element::SetPanel(Panel* panel) {
    if (panel_ == panel) return;
    Panel* old = panel_;
    if (old) {
        DetachFromPanelEvent ev;
        ev.target = Self();
        HandleEvent(ev);
        old->OnDetached(*this);
    }
    panel_ = panel;
    if (panel_) {
        panel_->OnAttached(*this);
        AttachToPanelEvent ev;
        ev.target = Self();
        HandleEvent(ev);
    }
    for (auto& c : children_) c->SetPanel(panel);
}

}  // namespace engine::ui

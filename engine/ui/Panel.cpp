/*
 * Keeps document trees under one internal root, advances them frame by frame and turns pointer
 * input into events. A frame ticks schedulers, resolves styles, moves transitions on, resolves
 * styles again and then runs layout. Pointer calls first bring styles and layout up to date, then
 * pick an element, update hover and dispatch along its ancestors. Elements are remembered through
 * ElementRef, which tests false once the element is gone, so handlers may remove elements while a
 * list is being walked.
 */
#include "engine/ui/Panel.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/StyleResolver.h"

namespace engine::ui {
namespace {

// The right and bottom edges are outside. With boxes spanning 0 to 10 and 10 to 20, a point at x =
// 10 hits only the second.
bool Contains(const engine::Rect& r, engine::Vec2 p) { return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h; }

void Prune(std::vector<ElementRef<Element>>& list) {
    std::erase_if(list, [](const ElementRef<Element>& r) { return !r; });
}

// A second entry for the same element would tick its scheduler, or advance its transitions, twice
// per frame.
void AddOnce(std::vector<ElementRef<Element>>& list, Element& e) {
    for (const auto& r : list)
        if (r.Get() == &e) return;
    list.push_back(e.Self());
}

}  // namespace

Panel::Panel() : root_(std::make_unique<Element>("panel-root")), measure_(EstimateTextSize) {
    root_->SetPanel(this);
    root_->SetPickingMode(PickingMode::Ignore);
}

Panel::~Panel() {
    schedulers_.clear();
    transitioning_.clear();
    // Detach first so elements never see a half-destroyed panel.
    for (auto& [doc, order] : documents_)
        if (doc) doc->SetPanel(nullptr);
    // As the first declared member, root_ would otherwise be destroyed last, after the lists and
    // maps. Resetting it here destroys the elements while those members still exist.
    root_.reset();
}

void Panel::SetSize(engine::Vec2 size) {
    if (size == size_) return;
    size_ = size;
    sizeChanged_ = true;
    root_->MarkLayoutDirty();
}

Element& Panel::AddDocument(std::unique_ptr<Element> root, float sortOrder) {
    Element& ref = *root;
    // The entry must be followed by AddDirect before ReorderDocuments runs, because that drops
    // entries whose parent is not the panel root.
    documents_.emplace_back(ref.Self(), sortOrder);
    root_->AddDirect(std::move(root));
    ReorderDocuments();
    return ref;
}

std::unique_ptr<Element> Panel::RemoveDocument(Element& root) {
    auto it = std::find_if(documents_.begin(), documents_.end(), [&](const auto& d) { return d.first.Get() == &root; });
    if (it == documents_.end()) return nullptr;
    documents_.erase(it);
    return root.RemoveFromParent();
}

void Panel::SetSortOrder(Element& root, float sortOrder) {
    for (auto& d : documents_)
        if (d.first.Get() == &root) d.second = sortOrder;
    ReorderDocuments();
}

// Rebuilds the root's child list from documents_, sorted by order. The sort is stable: A, B, C
// with orders 1, 0, 1 become B, A, C.
void Panel::ReorderDocuments() {
    std::erase_if(documents_, [&](const auto& d) { return !d.first || d.first->Parent() != root_.get(); });
    std::stable_sort(documents_.begin(), documents_.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // Children of the panel root follow the documents' order (drawing and picking use it).
    auto& kids = root_->children_;
    std::vector<std::unique_ptr<Element>> sorted;
    for (auto& d : documents_) {
        auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& k) { return k.get() == d.first.Get(); });
        // Moving the pointer out leaves a null in kids, which is how the loop below tells the
        // children not yet placed. Those go last, so they are drawn on top.
        if (it != kids.end()) sorted.push_back(std::move(*it));
    }
    for (auto& k : kids)
        if (k) sorted.push_back(std::move(k));
    kids = std::move(sorted);
}

std::vector<Element*> Panel::Documents() const {
    std::vector<Element*> out;
    for (const auto& k : root_->children_) out.push_back(k.get());
    return out;
}

void Panel::WatchScheduler(Element& e) { AddOnce(schedulers_, e); }
void Panel::WatchTransitions(Element& e) { AddOnce(transitioning_, e); }

// Covers actions and transitions that an element already had before it joined this panel.
void Panel::OnAttached(Element& e) {
    if (e.scheduler_ && e.scheduler_->HasPending()) WatchScheduler(e);
    if (!e.transitions_.empty()) WatchTransitions(e);
}

// Drops the element from the per-frame lists and from any pointer capture, so moves and releases
// of that pointer go to whatever is under it again.
void Panel::OnDetached(Element& e) {
    std::erase_if(schedulers_, [&](const auto& r) { return r.Get() == &e; });
    std::erase_if(transitioning_, [&](const auto& r) { return r.Get() == &e; });
    for (auto& [id, st] : pointers_)
        if (st.captured.Get() == &e) st.captured = {};
}

void Panel::SetTextMeasurer(TextMeasureFn fn) {
    // An empty function selects the estimate, so measure_ can always be called.
    measure_ = fn ? std::move(fn) : TextMeasureFn(EstimateTextSize);
    RemeasureTexts();
}

void Panel::RemeasureTexts() {
    root_->Visit([](Element& e) {
        if (e.HasMeasure()) e.MarkLayoutDirty();
        return true;
    });
}

// Pending schedulers are not counted. A false answer therefore does not mean Update can be left
// out, since Update is what ticks them.
bool Panel::NeedsUpdate() const {
    return root_->childStyleDirty_ || root_->styleDirty_ || root_->layoutDirty_ || !transitioning_.empty();
}

void Panel::Update(float dt) {
    const double ms = static_cast<double>(dt) * 1000.0;
    timeMs_ += ms;
    // 1. Scheduled actions (on a copy: actions may schedule more).
    Prune(schedulers_);
    auto watched = schedulers_;
    for (auto& ref : watched) {
        // Checked per element because an action that ran earlier in this loop may have removed or
        // detached it.
        if (!ref || !ref->IsAttached() || !ref->scheduler_) continue;
        ref->scheduler_->Tick(ms);
    }
    std::erase_if(schedulers_, [](const auto& r) { return !r || !r->scheduler_ || !r->scheduler_->HasPending(); });
    // 2. Styles (may start transitions), 3. transitions, 4. layout and geometry callbacks.
    UpdateStyles();
    AdvanceTransitions(dt);
    UpdateStyles();   // inherited values of running transitions reach the children
    RunLayout();
}

void Panel::UpdateStyles() {
    if (root_->styleDirty_ || root_->childStyleDirty_) StyleResolver::Resolve(*root_, this);
}

void Panel::UpdateLayout() {
    UpdateStyles();
    RunLayout();
}

// Adds dt to each running transition and writes its current value into shown_. A fresh one only
// loses its flag in its first frame: with dt 0.016 its elapsed time is 0 after that frame and
// 0.016 after the next.
void Panel::AdvanceTransitions(float dt) {
    Prune(transitioning_);
    for (auto& ref : transitioning_) {
        Element& e = *ref;
        bool layout = false, inherited = false;
        for (auto& t : e.transitions_) {
            if (t.fresh) {
                t.fresh = false;   // started by this frame's style pass: its clock starts now
                continue;
            }
            t.elapsed += dt;
            // An element with running transitions must have a shown_ style. It is released below
            // when the last transition ends.
            e.shown_->Set(t.property, t.Current());
            layout |= Info(t.property).AffectsLayout();
            inherited |= Info(t.property).Inherited();
        }
        std::erase_if(e.transitions_, [](const ActiveTransition& t) { return t.Finished() && !t.fresh; });
        // Every transition has reached its computed value: what is shown is computed_ again.
        if (e.transitions_.empty()) e.shown_.reset();
        // These marks are consumed later in the same Update: children by the second style pass,
        // layout by RunLayout.
        if (layout) e.MarkLayoutDirty();
        if (inherited)
            for (auto& c : e.children_) c->MarkStyleDirty();
    }
    std::erase_if(transitioning_, [](const auto& r) { return !r || r->transitions_.empty(); });
}

void Panel::RunLayout() {
    // Only the root's flag is tested, so a change deep in a tree is laid out only once its dirty
    // mark has reached the root.
    if (!root_->layoutDirty_) return;
    std::vector<GeometryChange> changes;
    for (auto& doc : root_->children_) FlexLayout::LayoutRoot(*doc, size_, &changes);
    root_->layout_ = {0, 0, size_.x, size_.y};
    // Cleared before the callbacks, so a handler that dirties the layout again leaves the flag set
    // for the next run.
    root_->layoutDirty_ = false;
    sizeChanged_ = false;
    // Callbacks run after the whole pass, so they see a consistent tree.
    for (auto& c : changes) {
        // An earlier callback may have destroyed this element.
        if (!c.element || !c.element->HasHandlers(EventType::GeometryChanged)) continue;
        GeometryChangedEvent ev;
        ev.target = c.element;
        ev.oldRect = c.oldRect;
        ev.newRect = c.newRect;
        c.element->HandleEvent(ev);
    }
}

// Depth first, last child first, so what is drawn on top is hit first and a parent only when no
// child is. Children are tried even when the parent is invisible or ignores picking, and may be
// hit outside its box unless overflow is hidden.
Element* Panel::PickIn(Element& e, engine::Vec2 p) const {
    const ResolvedStyle& s = e.Resolved();
    if (s.Display() == Display::None) return nullptr;
    const engine::Rect bound = e.WorldBound();
    if (s.Keyword(PropertyId::Overflow) == static_cast<int>(Overflow::Hidden) && !Contains(bound, p)) return nullptr;
    for (auto it = e.children_.rbegin(); it != e.children_.rend(); ++it)
        if (Element* hit = PickIn(**it, p)) return hit;
    if (e.picking_ == PickingMode::Position && s.Visibility() == Visibility::Visible && Contains(bound, p)) return &e;
    return nullptr;
}

Element* Panel::Pick(engine::Vec2 p) const {
    // Topmost document first; a document whose elements all let the pointer through (or
    // that is hidden) hands it to the one below.
    for (auto it = root_->children_.rbegin(); it != root_->children_.rend(); ++it)
        if (Element* hit = PickIn(**it, p)) return hit;
    return nullptr;
}

// The path is collected before any handler runs, so a handler that moves elements about does not
// change who is asked next. The panel's own root is left out.
void Panel::Dispatch(EventBase& event, Element& target, bool bubble) {
    event.target = target.Self();
    std::vector<ElementRef<Element>> path;
    for (Element* e = &target; e && e != root_.get(); e = e->parent_) {
        path.push_back(e->Self());
        if (!bubble) break;
    }
    for (auto& ref : path) {
        if (!ref) continue;
        // Disabled elements take no pointer events; their enabled ancestors still do.
        if (!ref->EnabledInHierarchy()) continue;
        ref->HandleEvent(event);
        if (event.IsPropagationStopped()) break;
    }
}

// One hover chain serves all pointers. Going from one button to its sibling turns off the first
// button alone; their shared ancestors stay hovered throughout. A null target clears the chain.
void Panel::SetHover(Element* target) {
    std::vector<ElementRef<Element>> chain;
    for (Element* e = target; e && e != root_.get(); e = e->parent_) chain.push_back(e->Self());
    for (auto& old : hoverChain_)
        if (old && std::find(chain.begin(), chain.end(), old) == chain.end()) old->SetHoverState(false);
    for (auto& now : chain) now->SetHoverState(true);
    hoverChain_ = std::move(chain);
}

bool Panel::PointerDown(engine::Vec2 position, int pointerId) {
    // Layout may be stale when input arrives before the first frame.
    UpdateLayout();
    Element* target = Pick(position);
    SetHover(target);
    PointerState& st = pointers_[pointerId];
    for (auto& a : st.activeChain)
        if (a) a->SetActiveState(false);
    // A new press starts from an empty state, which also ends a capture left from before.
    st = PointerState{};
    if (!target) return false;
    // The state is filled before the event goes out, so a PointerDown handler can already capture
    // the pointer or cancel the click.
    st.pressed = target->Self();
    st.clickPending = true;
    for (Element* e = target; e && e != root_.get(); e = e->parent_) {
        e->SetActiveState(true);
        st.activeChain.push_back(e->Self());
    }
    PointerDownEvent ev;
    ev.position = position;
    ev.pointerId = pointerId;
    Dispatch(ev, *target, true);
    return true;
}

bool Panel::PointerMove(engine::Vec2 position, int pointerId) {
    UpdateLayout();
    Element* hit = Pick(position);
    SetHover(hit);
    auto it = pointers_.find(pointerId);
    // Capture decides who gets the event, while hover above still follows the element really under
    // the pointer.
    Element* target = (it != pointers_.end() && it->second.captured) ? it->second.captured.Get() : hit;
    if (!target) return false;
    PointerMoveEvent ev;
    ev.position = position;
    ev.pointerId = pointerId;
    Dispatch(ev, *target, true);
    return true;
}

bool Panel::PointerUp(engine::Vec2 position, int pointerId) {
    UpdateLayout();
    Element* hit = Pick(position);
    // Copied and erased before the handlers run, so capture ends with the release. CancelClick has
    // to come earlier: called from a PointerUp handler it no longer reaches this copy.
    PointerState st = pointers_[pointerId];
    pointers_.erase(pointerId);
    for (auto& a : st.activeChain)
        if (a) a->SetActiveState(false);
    Element* target = st.captured ? st.captured.Get() : hit;
    if (target) {
        PointerUpEvent ev;
        ev.position = position;
        ev.pointerId = pointerId;
        Dispatch(ev, *target, true);
    }
    // A click: released over the pressed element, or over the button that contains it
    // (a press on a button's caption still clicks the button).
    Element* pressed = st.pressed.Get();
    for (Element* e = pressed; e && e != root_.get(); e = e->parent_)
        if (dynamic_cast<Button*>(e)) {
            pressed = e;
            break;
        }
    // Pressing a caption and releasing on its button's padding clicks the button, since pressed
    // was raised to the button and hit lies within it. Releasing outside the button gives no
    // click.
    if (st.clickPending && pressed && hit) {
        bool inside = false;
        for (Element* e = hit; e; e = e->parent_)
            if (e == pressed) inside = true;
        if (inside) {
            ClickEvent click;
            click.position = position;
            click.pointerId = pointerId;
            Dispatch(click, *pressed, true);
        }
    }
    return target != nullptr;
}

// Creates the state if the pointer has none, so capturing without a press works until the next
// press resets it.
void Panel::CapturePointer(Element& element, int pointerId) { pointers_[pointerId].captured = element.Self(); }

void Panel::ReleasePointer(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end()) it->second.captured = {};
}

void Panel::CancelClick(int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it != pointers_.end()) it->second.clickPending = false;
}

}  // namespace engine::ui

/*
 * Keeps the lists of components that a frame starts, updates, late-updates and draws, without
 * walking all the scenes after each change. Changes are only noted, in one record for the view
 * lists (active and drawers) and one for the step lists, and take effect when those lists are
 * flushed. A flush rechecks what was noted and places components one by one, or builds the lists
 * whole when too much has changed. A mark on each component says whether it is listed, and a key
 * stored beside it says where. The view is flushed whenever it is asked for, the step lists in
 * BeginFrame, which therefore comes before the three Run passes.
 */
#include "engine/core/FrameLists.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Whether the component belongs in the lists: on an active object, neither being destroyed.
bool Listable(const Component* c) { return !c->IsDestroying() && c->GetGameObject().ActiveInHierarchy(); }

}  // namespace

// The view lists share one mark and key per component and the step lists another. The view may be
// flushed in the middle of a frame, and a component moved there must still be found in the step
// lists by its older key.
FrameLists::FrameLists(const std::vector<std::unique_ptr<Scene>>& scenes)
    : scenes_(scenes),
      view_{&Component::inView_, &Component::viewAt_},
      active_(&Component::viewAt_),
      drawersByStep_(&Component::viewAt_),
      steps_{&Component::inSteps_, &Component::stepsAt_},
      starting_(&Component::stepsAt_),
      updating_(&Component::stepsAt_),
      lateUpdating_(&Component::stepsAt_) {}

void FrameLists::Noted::Clear() {
    components.clear();
    subtrees.clear();
    moved.clear();
    whole = false;
}

// Packs the scene's rank above the object's order, so one integer comparison sorts by scene first.
// Rank 2 with order 5 gives (2 << kOrderBits) | 5, which is above every key of rank 1 as long as
// orders fit in kOrderBits. The rank is widened to 64 bits before the shift.
std::uint64_t FrameLists::ObjectKey(const Scene& scene, const GameObject& o) {
    return std::uint64_t{scene.stepRank_} << Scene::kOrderBits | o.order_;
}

// The key for where the component belongs now. ListedKey reads the key it was listed with, and the
// two differ between a move and the next flush.
StepKey FrameLists::KeyOf(const Component* c) { return {ObjectKey(*c->gameObject_->scene_, *c->gameObject_), c->order_}; }

void FrameLists::Adopt(Scene& scene) {
    scene.lists_ = this;
    // The scenes change: they are ranked again as the lists are built whole.
    Changed();
}

// With four scenes the ranks are 255, 1, 2, 3. The cap of 254 keeps loaded scenes below the kept
// one however many there are.
void FrameLists::RankScenes() {
    // Loaded scenes step in their order, the kept scene (the first) after all of them.
    for (std::size_t i = 1; i < scenes_.size(); ++i) scenes_[i]->stepRank_ = static_cast<std::uint8_t>(std::min<std::size_t>(i, 254));
    if (!scenes_.empty()) scenes_[0]->stepRank_ = 255;
}

// Moving to a new mark unlists every component at once, because the marks they hold no longer
// match; no walk is needed except when the counter wraps.
void FrameLists::NextMark(Group& group) {
    if (++group.current != 0) return;
    // Round after 2^32 whole builds: no component may keep a mark that reads as current again.
    for (auto& scene : scenes_)
        for (auto& o : scene->objects_)
            for (auto& c : o->components_) c.get()->*group.mark = 0;
    // 0 stays reserved for "not listed", the value Collect writes when it takes a component out.
    group.current = 1;
}

// For changes that cannot be pinned to a component or an object: both sets of lists are built
// whole at their next flush.
void FrameLists::Changed() {
    ++changes_;
    viewNoted_.Whole();
    stepsNoted_.Whole();
}

void FrameLists::BuildWholeAtEveryChange(bool whole) {
    alwaysWhole_ = whole;
    // Needed when switching off too: lists built in this mode carry no marks or keys, so one whole
    // build must set them before components can be placed one by one.
    Changed();
}

void FrameLists::Note(Noted& noted) {
    // Runs after the entry was added, so the record turns whole as soon as its count reaches
    // kMostNoted.
    if (alwaysWhole_ || noted.Count() >= kMostNoted) noted.Whole();
}

template <typename T>
void FrameLists::NoteIn(std::vector<Ref<T>> Noted::*list, T& changed) {
    // Counted even if both records are whole already, because Runs compares this number to learn
    // whether anything changed during the frame.
    ++changes_;
    for (Noted* n : {&viewNoted_, &stepsNoted_}) {
        if (n->whole) continue;
        (n->*list).emplace_back(&changed);
        Note(*n);
    }
}

void FrameLists::ComponentChanged(Component& component) { NoteIn(&Noted::components, component); }

// Whether an object is active in the hierarchy also depends on its parents, so the components of
// all its descendants are rechecked.
void FrameLists::SubtreeChanged(GameObject& object) { NoteIn(&Noted::subtrees, object); }

// A move changes the key and not just the membership, so the components must leave and enter again
// even if they stay active.
void FrameLists::ObjectMoved(GameObject& object) { NoteIn(&Noted::moved, object); }

// Must be called while the components still exist, since their marks and keys are read here.
void FrameLists::ComponentsFreed(const std::vector<Component*>& components) {
    ++changes_;
    if (alwaysWhole_) {
        // No marks are kept then: built whole at the next flush.
        viewNoted_.Whole();
        stepsNoted_.Whole();
        return;
    }
    // Taken out while they can still be read (the lists find them by the keys they hold).
    std::vector<Component*> out;
    // A record that is already whole needs no removal: its lists are cleared at the next flush
    // without reading their entries.
    if (!viewNoted_.whole) {
        for (Component* c : components)
            if (c->inView_ == view_.current) out.push_back(c);
        TakeOutOfView(out);
    }
    if (!stepsNoted_.whole) {
        // The first block may have filled this with components of the view lists, sorted by the
        // view's keys.
        out.clear();
        for (Component* c : components)
            if (c->inSteps_ == steps_.current) out.push_back(c);
        TakeOutOfSteps(out);
    }
}

// Sorts by the key each component was listed with. After a move KeyOf gives the new place, while
// the lists still run by the old one.
void FrameLists::SortByListedKey(std::vector<Component*>& components, const Group& group) {
    std::sort(components.begin(), components.end(),
              [&group](const Component* a, const Component* b) {
                  return StepOrderedList::ListedKey(a, group.at) < StepOrderedList::ListedKey(b, group.at);
              });
}

// Turns the notes into components to take out and components to put in, and empties the record.
// Marks are updated on the way, so a component noted twice is handled once. The stored keys stay
// old, because the removal searches by them. The caller must then apply the batch or build whole,
// or the marks would not match the lists.
FrameLists::Batch FrameLists::Collect(Noted& noted, const Group& group) const {
    Batch batch;
    auto takeOut = [&](Component* c) {
        if (c->*group.mark != group.current) return;
        c->*group.mark = 0;
        batch.out.push_back(c);
    };
    auto recheck = [&](Component* c) {
        const bool listed = c->*group.mark == group.current;
        // Nothing to do when the component is listed and should be, or is not and should not be.
        if (Listable(c) == listed) return;
        if (listed) {
            takeOut(c);
        } else {
            c->*group.mark = group.current;
            batch.in.push_back(c);
        }
    };
    // A moved object's components come out of their old places first, then go in at their new ones.
    for (auto& ref : noted.moved)
        if (GameObject* o = ref.Get())
            for (auto& c : o->components_) takeOut(c.get());
    for (auto& ref : noted.moved)
        if (GameObject* o = ref.Get())
            for (auto& c : o->components_) recheck(c.get());
    for (auto& ref : noted.components)
        if (Component* c = ref.Get()) recheck(c);
    std::vector<GameObject*> subtree;
    for (auto& ref : noted.subtrees) {
        GameObject* root = ref.Get();
        if (!root) continue;
        subtree.assign(1, root);
        // Walks by index because children are appended to the same vector during the loop, which
        // could invalidate iterators.
        for (std::size_t i = 0; i < subtree.size(); ++i) {
            for (auto& c : subtree[i]->components_) recheck(c.get());
            for (GameObject* child : subtree[i]->transform_.Children()) subtree.push_back(child);
        }
    }
    noted.Clear();
    // Sorted by the new keys, since the stored ones are not updated until each component is
    // placed.
    std::sort(batch.in.begin(), batch.in.end(), [](const Component* a, const Component* b) { return KeyOf(a) < KeyOf(b); });
    return batch;
}

// Binary search for the first drawer whose (order, key) is not below the given pair, or the size
// if there is none. With orders 0, 0, 5 and order 0 with a key after both, it tries place 1, then
// 2, and returns 2.
std::size_t FrameLists::FirstDrawerNotBefore(int order, const StepKey& key) const {
    std::size_t lo = 0, hi = drawers_.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        const StepKey listed = StepOrderedList::ListedKey(drawers_[mid], view_.at);
        // Compares the orders of the last sort, not RenderOrder(), which may have changed since
        // and would break the sorted run the search needs.
        if (std::tie(drawOrders_[mid], listed) < std::tie(order, key)) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

void FrameLists::TakeOutOfView(std::vector<Component*>& out) {
    if (out.empty()) return;
    SortByListedKey(out, view_);
    active_.TakeOut(out);
    drawersByStep_.TakeOut(out);
    // drawers_ runs by (the order each was sorted with, key).
    std::vector<std::size_t> at;
    for (Component* c : out) {
        if (!c->WantsRender()) continue;
        const std::size_t lo = FirstDrawerNotBefore(c->drawnOrder_, StepOrderedList::ListedKey(c, view_.at));
        // If the search does not land on the component, a linear search looks for it, so that no
        // pointer to it stays behind.
        if (lo < drawers_.size() && drawers_[lo] == c) at.push_back(lo);
        else if (auto it = std::find(drawers_.begin(), drawers_.end(), c); it != drawers_.end())
            at.push_back(static_cast<std::size_t>(it - drawers_.begin()));
    }
    // Places were found in step order, which need not be drawing order: an early object may sit at
    // place 7 and a later one at 2. Both vectors lose the same places, so they stay paired.
    std::sort(at.begin(), at.end());
    TakePlacesOut(at, drawers_, drawOrders_);
}

// Each list is given the whole batch, though a component may be in only some of them; one that has
// started, for example, is no longer in starting_.
void FrameLists::TakeOutOfSteps(std::vector<Component*>& out) {
    if (out.empty()) return;
    SortByListedKey(out, steps_);
    starting_.TakeOut(out);
    updating_.TakeOut(out);
    lateUpdating_.TakeOut(out);
}

// Reads the scenes without touching marks, keys or ranks, so BuiltWhole leaves the kept lists
// undisturbed.
void FrameLists::Build(std::vector<Component*>& active) const {
    active.clear();
    auto visit = [&](const Scene& scene) {
        for (auto& o : scene.objects_) {
            if (o->destroying_ || !o->ActiveInHierarchy()) continue;
            for (auto& c : o->components_)
                if (!c->destroying_) active.push_back(c.get());
        }
    };
    for (std::size_t i = 1; i < scenes_.size(); ++i) visit(*scenes_[i]);
    if (!scenes_.empty()) visit(*scenes_[0]);
}

void FrameLists::SortDrawers() {
    drawers_ = drawersByStep_.Items();
    // Stable, so drawers of equal order stay in step order: A(2), B(0), C(2) becomes B, A, C.
    std::stable_sort(drawers_.begin(), drawers_.end(), [](Component* a, Component* b) { return a->RenderOrder() < b->RenderOrder(); });
    drawOrders_.clear();
    // The order is kept twice: beside the list for the binary search, and on the component so that
    // its removal knows which order to search for.
    for (Component* c : drawers_) drawOrders_.push_back(c->drawnOrder_ = c->RenderOrder());
}

void FrameLists::BuildView(bool withSteps) {
    // Ranks come first because ObjectKey packs them into the keys stored below.
    RankScenes();
    NextMark(view_);
    active_.Clear();
    drawersByStep_.Clear();
    if (withSteps) {
        NextMark(steps_);
        starting_.Clear();
        updating_.Clear();
        lateUpdating_.Clear();
    }
    // As Build does, with each component's keys and marks on the way; lists built whole at every
    // change never place one by one, so they need neither.
    const bool track = !alwaysWhole_;
    auto visit = [&](const Scene& scene) {
        for (auto& o : scene.objects_) {
            if (o->destroying_ || !o->ActiveInHierarchy()) continue;
            const std::uint64_t at = ObjectKey(scene, *o);
            for (auto& owned : o->components_) {
                Component* c = owned.get();
                if (c->destroying_) continue;
                if (track) {
                    c->inView_ = view_.current;
                    c->viewAt_ = at;
                }
                active_.Append(c);
                if (c->WantsRender()) drawersByStep_.Append(c);
                if (withSteps) AppendToSteps(c, at, track);
            }
        }
    };
    // Loaded scenes first and the kept scene last, matching their ranks, so components arrive in
    // key order and can simply be appended.
    for (std::size_t i = 1; i < scenes_.size(); ++i) visit(*scenes_[i]);
    if (!scenes_.empty()) visit(*scenes_[0]);
    SortDrawers();
}

void FrameLists::AppendToSteps(Component* c, std::uint64_t at, bool track) {
    if (track) {
        c->inSteps_ = steps_.current;
        c->stepsAt_ = at;
    }
    if (!c->started_) starting_.Append(c);
    if (!c->noUpdate_) updating_.Append(c);
    if (!c->noLateUpdate_) lateUpdating_.Append(c);
}

// Built from active_, so the view must be flushed first, as BeginFrame and Kept do.
void FrameLists::BuildSteps() {
    NextMark(steps_);
    starting_.Clear();
    updating_.Clear();
    lateUpdating_.Clear();
    for (Component* c : active_.Items()) AppendToSteps(c, c->viewAt_, !alwaysWhole_);
}

void FrameLists::FlushView() {
    Noted& noted = viewNoted_;
    if (noted.whole) {
        noted.Clear();
        BuildView(false);
        return;
    }
    if (noted.Count() == 0) return;
    Batch batch = Collect(noted, view_);
    // Past this size a whole build replaces many single insertions. It moves on to a new mark, so
    // the marks Collect has just set do no harm.
    if (batch.in.size() > kMostPlacedOneByOne) {
        BuildView(false);
        return;
    }
    // Removal comes first, because a moved component is in both halves of the batch and is found
    // by its old key, which the loop below overwrites.
    TakeOutOfView(batch.out);
    for (Component* c : batch.in) {
        const StepKey key = KeyOf(c);
        // Stored before placing, since the lists read a component's key through this field.
        c->viewAt_ = key.object;
        active_.Place(c);
        if (!c->WantsRender()) continue;
        drawersByStep_.Place(c);
        // Among the drawers by the orders they were sorted with; DrawOrder sorts again when one
        // drawer's order has changed since.
        const int order = c->drawnOrder_ = c->RenderOrder();
        const auto at = static_cast<std::ptrdiff_t>(FirstDrawerNotBefore(order, key));
        drawers_.insert(drawers_.begin() + at, c);
        // Inserted at the same place as the component, so drawOrders_[i] still belongs to
        // drawers_[i].
        drawOrders_.insert(drawOrders_.begin() + at, order);
    }
}

// Works like FlushView for the step lists. Its whole build reads active_, so it too needs the view
// flushed before it.
void FrameLists::FlushSteps() {
    Noted& noted = stepsNoted_;
    if (noted.whole) {
        noted.Clear();
        BuildSteps();
        return;
    }
    if (noted.Count() == 0) return;
    Batch batch = Collect(noted, steps_);
    if (batch.in.size() > kMostPlacedOneByOne) {
        BuildSteps();
        return;
    }
    TakeOutOfSteps(batch.out);
    for (Component* c : batch.in) {
        c->stepsAt_ = KeyOf(c).object;
        if (!c->started_) starting_.Place(c);
        if (!c->noUpdate_) updating_.Place(c);
        if (!c->noLateUpdate_) lateUpdating_.Place(c);
    }
}

void FrameLists::BeginFrame() {
    if (viewNoted_.whole && stepsNoted_.whole) {
        // Both built whole in one walk over the scenes.
        viewNoted_.Clear();
        stepsNoted_.Clear();
        BuildView(true);
    } else {
        // The view first: the steps, when built whole, are built from it.
        FlushView();
        FlushSteps();
    }
    // Taken after the flush, so any later difference means something changed during the frame.
    frameChanges_ = changes_;
    inFrame_ = true;
}

bool FrameLists::Runs(const Component* c) const {
    // Disabled components stay in the lists, so this is checked at every call and not left to the
    // flush.
    if (!c->started_ || !c->enabled_) return false;
    // Without a change since the frame began, every listed component is still active and alive.
    return changes_ == frameChanges_ || (!c->IsDestroying() && c->gameObject_->ActiveInHierarchy());
}

void FrameLists::RunStarts() {
    if (starting_.Empty()) return;
    // Index loop over a list that nothing changes during the pass (changes wait for the next frame).
    for (std::size_t i = 0; i < starting_.Size(); ++i) {
        Component* c = starting_[i];
        // Components skipped here stay in starting_ and are tried again next frame, so one that is
        // disabled now starts once it is enabled.
        if (c->started_ || !c->awoken_ || !c->enabled_ || c->IsDestroying() || !c->gameObject_->ActiveInHierarchy())
            continue;
        // Set before the call, so Start already sees the component as started; RunUpdates can then
        // update it in this same frame.
        c->started_ = true;
        c->Start();
    }
    starting_.EraseIf([](Component* c) { return c->started_; });
}

void FrameLists::RunUpdates() {
    bool idleFound = false;
    for (Component* c : updating_.Items()) {
        if (!Runs(c)) continue;
        c->Update();
        // Only remembered here, because erasing inside the loop would shift the list being walked.
        idleFound |= c->noUpdate_;
    }
    // Components whose Update turned out to be the empty base one are not called again.
    if (idleFound) updating_.EraseIf([](Component* c) { return c->noUpdate_; });
}

void FrameLists::RunLateUpdates() {
    bool idleFound = false;
    for (Component* c : lateUpdating_.Items()) {
        if (!Runs(c)) continue;
        c->LateUpdate();
        idleFound |= c->noLateUpdate_;
    }
    // Judged by its own flag, so a component dropped from the updates can still get its
    // LateUpdate.
    if (idleFound) lateUpdating_.EraseIf([](Component* c) { return c->noLateUpdate_; });
}

// The result is the live list: a later flush may change it, so a caller that changes components
// while walking it must not ask for the lists again.
const std::vector<Component*>& FrameLists::Active() {
    FlushView();
    return active_.Items();
}

const std::vector<Component*>& FrameLists::DrawOrder() {
    FlushView();
    // A drawer's order may change at any time (a canvas's sort order): sort again when one did.
    for (std::size_t i = 0; i < drawers_.size(); ++i)
        if (drawers_[i]->RenderOrder() != drawOrders_[i]) {
            // One changed order is enough to stop looking, because this sorts all drawers and
            // records all their orders afresh.
            SortDrawers();
            break;
        }
    return drawers_;
}

FrameLists::Contents FrameLists::Kept() {
    DrawOrder();
    // Within a frame the step lists may be in use by a Run pass, so changes noted since it began
    // are left out of the result.
    if (!inFrame_) FlushSteps();
    return {active_.Items(), starting_.Items(), updating_.Items(), lateUpdating_.Items(), drawers_};
}

// Works the same contents out from the scenes alone, for comparison with Kept.
FrameLists::Contents FrameLists::BuiltWhole() const {
    Contents whole;
    Build(whole.active);
    for (Component* c : whole.active) {
        if (!c->started_) whole.starting.push_back(c);
        if (!c->noUpdate_) whole.updating.push_back(c);
        if (!c->noLateUpdate_) whole.lateUpdating.push_back(c);
        if (c->WantsRender()) whole.drawers.push_back(c);
    }
    std::stable_sort(whole.drawers.begin(), whole.drawers.end(),
                     [](Component* a, Component* b) { return a->RenderOrder() < b->RenderOrder(); });
    return whole;
}

}  // namespace engine

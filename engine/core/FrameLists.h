#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/StepKey.h"
#include "engine/core/StepOrderedList.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// The components a frame steps and draws, kept from frame to frame. Step order: the loaded
// scenes, then the kept scene; within a scene the objects in its order, within an object its
// components in order. Draw order: lowest RenderOrder first, then step order.
//
// The scene model tells the lists what changed as it changes (a component or object added,
// removed, activated, deactivated or moved); the change is applied at the next flush, where only
// what changed is placed in or taken out. The lists a query reads (Active, DrawOrder) are
// flushed when asked for and as a frame begins; the lists a frame steps only as a frame begins,
// so a frame steps them as they were when it began and what is added during it waits for the
// next one. The lists are built whole after a scene change, when a scene numbers its objects
// afresh, and when one flush has more to place than building them whole costs
// (kMostPlacedOneByOne components placed, kMostNoted changes noted).
class FrameLists {
public:
    explicit FrameLists(const std::vector<std::unique_ptr<Scene>>& scenes);
    FrameLists(const FrameLists&) = delete;
    FrameLists& operator=(const FrameLists&) = delete;

    // --- what changed, told by the scene model as it changes; each moves Changes() on ---
    // A scene of this world: it tells these lists of its changes and takes its place in step order.
    void Adopt(Scene& scene);
    // The component was added to its object, or is being removed.
    void ComponentChanged(Component& component);
    // The object and its descendants became active or inactive, or are being removed.
    void SubtreeChanged(GameObject& object);
    // The object's place in step order changed (moved among the roots or to another scene).
    void ObjectMoved(GameObject& object);
    // These components (of objects about to be deleted, or one being removed) are about to be
    // deleted: they are taken out of every list now. Components are deleted only outside a
    // frame's passes (the world's safe point).
    void ComponentsFreed(const std::vector<Component*>& components);
    // A change that moves no component's place (an object created, children reordered).
    void Counted() { ++changes_; }
    // Anything may have changed (the scenes themselves, every object's number): the lists are
    // built whole when next flushed.
    void Changed();
    // Moves on at every change.
    std::uint64_t Changes() const { return changes_; }

    // The frame's passes, in this order within a frame: Start, then Update, then LateUpdate.
    void BeginFrame();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void EndFrame() { inFrame_ = false; }

    // Active components (active objects, neither being destroyed) in step order, as of now.
    const std::vector<Component*>& Active();
    // Drawing components of active objects (enabled or not) in draw order: lowest RenderOrder
    // first, then step order.
    const std::vector<Component*>& DrawOrder();

    // --- checks (tests, benchmarks) ---
    struct Contents {
        std::vector<Component*> active, starting, updating, lateUpdating, drawers;
        bool operator==(const Contents&) const = default;
    };
    // Every list brought up to date and copied; outside a frame's passes only (during one the
    // steps are the frame's own).
    Contents Kept();
    // What building the lists whole from the scenes gives now.
    Contents BuiltWhole() const;
    // With true, every change builds the lists whole at the next flush instead of placing what
    // changed: frames stepped the way they were before the lists were kept up to date.
    void BuildWholeAtEveryChange(bool whole);

    // A flush places at most this many components one by one; with more it builds the lists whole.
    // Each placing moves the tail of every list it joins: at the front of a few thousand
    // components, about this many cost as much as one whole build.
    static constexpr std::size_t kMostPlacedOneByOne = 48;
    // Past this many changes noted for one flush the lists are built whole at it.
    static constexpr std::size_t kMostNoted = 256;

private:
    // What a group of lists is yet to take in, noted since it was last flushed.
    struct Noted {
        std::vector<Ref<Component>> components;  // added or being removed
        std::vector<Ref<GameObject>> subtrees;   // activity or removal changed, descendants too
        std::vector<Ref<GameObject>> moved;      // its place in step order changed
        bool whole = true;                       // built whole instead
        std::size_t Count() const { return components.size() + subtrees.size() + moved.size(); }
        void Clear();
        void Whole() {
            Clear();
            whole = true;
        }
    };
    // One flush's work on a group: what to take out (by the keys they were listed at) and what to
    // place (by their keys now), each in step order.
    struct Batch {
        std::vector<Component*> out, in;
    };
    // A group's mark on a component (it is listed there while the mark is the group's current
    // one) and the key it was listed at.
    struct Group {
        std::uint32_t Component::*mark;
        std::uint64_t Component::*at;
        std::uint32_t current = 0;
    };

    void Note(Noted& noted);
    // Counts a change and notes `changed` in `list` of each group not to be built whole.
    template <typename T>
    void NoteIn(std::vector<Ref<T>> Noted::*list, T& changed);
    // The first place in drawers_ not before (order, key), by the keys they are listed at.
    std::size_t FirstDrawerNotBefore(int order, const StepKey& key) const;
    Batch Collect(Noted& noted, const Group& group) const;
    // Sorts by the key each was listed at in the group.
    static void SortByListedKey(std::vector<Component*>& components, const Group& group);
    void TakeOutOfView(std::vector<Component*>& out);
    void TakeOutOfSteps(std::vector<Component*>& out);
    // The lists a query reads: active, drawers in step and in draw order.
    void FlushView();
    // The lists a frame steps; built whole from the view, which must have just been flushed.
    void FlushSteps();
    // With `withSteps`, the steps are built whole on the same walk.
    void BuildView(bool withSteps);
    void BuildSteps();
    // With `track`, marks c listed in the steps at `key`.
    void AppendToSteps(Component* c, std::uint64_t at, bool track);
    // Moves the group's mark on; when it comes round to zero, every component's mark is cleared.
    void NextMark(Group& group);
    // Ranks the scenes in step order (the kept one last), for the top byte of the keys.
    void RankScenes();
    void SortDrawers();
    void Build(std::vector<Component*>& active) const;
    static StepKey KeyOf(const Component* c);
    static std::uint64_t ObjectKey(const Scene& scene, const GameObject& o);
    bool Runs(const Component* c) const;

    const std::vector<std::unique_ptr<Scene>>& scenes_;
    bool alwaysWhole_ = false;
    bool inFrame_ = false;
    std::uint64_t changes_ = 0;
    std::uint64_t frameChanges_ = 0;  // changes_ when the frame began

    Noted viewNoted_;
    Group view_;
    StepOrderedList active_;
    StepOrderedList drawersByStep_;
    // In draw order, with the RenderOrder each was sorted with.
    std::vector<Component*> drawers_;
    std::vector<int> drawOrders_;

    Noted stepsNoted_;
    Group steps_;
    StepOrderedList starting_;      // not started yet
    StepOrderedList updating_;      // with an Update of their own
    StepOrderedList lateUpdating_;  // with a LateUpdate of their own
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Component;
class Scene;

// The components a frame steps and draws, kept from frame to frame and built again only after a
// change to what they hold (a component or object added, removed, activated, deactivated or
// reordered). Step order: the loaded scenes, then the kept scene; within a scene the objects in
// its order, within an object its components in order. A frame steps the lists as they were
// when it began: what is added during the frame waits for the next one.
class FrameLists {
public:
    explicit FrameLists(const std::vector<std::unique_ptr<Scene>>& scenes) : scenes_(scenes) {}
    FrameLists(const FrameLists&) = delete;
    FrameLists& operator=(const FrameLists&) = delete;

    // Something the lists hold changed: they are built again when next asked for.
    void Changed() {
        stale_ = true;
        ++changes_;
    }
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

private:
    void Build(std::vector<Component*>& active) const;
    void Rebuild();
    void SortDrawers(std::vector<Component*>& out, std::vector<int>& orders) const;
    bool Runs(const Component* c) const;

    const std::vector<std::unique_ptr<Scene>>& scenes_;
    bool stale_ = true;
    bool inFrame_ = false;
    std::uint64_t changes_ = 0;
    std::uint64_t frameChanges_ = 0;   // changes_ when the frame began
    std::vector<Component*> active_;
    std::vector<Component*> starting_;      // not started yet
    std::vector<Component*> updating_;      // with an Update of their own
    std::vector<Component*> lateUpdating_;  // with a LateUpdate of their own
    std::vector<Component*> drawersByStep_;
    std::vector<Component*> drawers_;
    std::vector<int> drawOrders_;           // drawers_' RenderOrder when last sorted
    // Asked for during a frame after a change: built apart, the frame's own lists stay as they began.
    std::vector<Component*> midFrameActive_;
    std::vector<Component*> midFrameDrawers_;
    std::vector<int> midFrameOrders_;
};

}  // namespace engine

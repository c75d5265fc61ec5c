#include "engine/core/FrameLists.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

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

void FrameLists::SortDrawers(std::vector<Component*>& out, std::vector<int>& orders) const {
    std::stable_sort(out.begin(), out.end(), [](Component* a, Component* b) { return a->RenderOrder() < b->RenderOrder(); });
    orders.clear();
    for (Component* c : out) orders.push_back(c->RenderOrder());
}

void FrameLists::Rebuild() {
    Build(active_);
    starting_.clear();
    updating_.clear();
    lateUpdating_.clear();
    drawersByStep_.clear();
    for (Component* c : active_) {
        if (!c->started_) starting_.push_back(c);
        if (!c->noUpdate_) updating_.push_back(c);
        if (!c->noLateUpdate_) lateUpdating_.push_back(c);
        if (c->WantsRender()) drawersByStep_.push_back(c);
    }
    drawers_ = drawersByStep_;
    SortDrawers(drawers_, drawOrders_);
    stale_ = false;
}

void FrameLists::BeginFrame() {
    if (stale_) Rebuild();
    frameChanges_ = changes_;
    inFrame_ = true;
}

bool FrameLists::Runs(const Component* c) const {
    if (!c->started_ || !c->enabled_) return false;
    // Without a change since the frame began, every listed component is still active and alive.
    return changes_ == frameChanges_ || (!c->IsDestroying() && c->gameObject_->ActiveInHierarchy());
}

void FrameLists::RunStarts() {
    if (starting_.empty()) return;
    // Index loop over a list that nothing changes during the pass (changes only mark it stale).
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        if (c->started_ || !c->awoken_ || !c->enabled_ || c->IsDestroying() || !c->gameObject_->ActiveInHierarchy())
            continue;
        c->started_ = true;
        c->Start();
    }
    std::erase_if(starting_, [](Component* c) { return c->started_; });
}

void FrameLists::RunUpdates() {
    bool idleFound = false;
    for (Component* c : updating_) {
        if (!Runs(c)) continue;
        c->Update();
        idleFound |= c->noUpdate_;
    }
    // Components whose Update turned out to be the empty base one are not called again.
    if (idleFound) std::erase_if(updating_, [](Component* c) { return c->noUpdate_; });
}

void FrameLists::RunLateUpdates() {
    bool idleFound = false;
    for (Component* c : lateUpdating_) {
        if (!Runs(c)) continue;
        c->LateUpdate();
        idleFound |= c->noLateUpdate_;
    }
    if (idleFound) std::erase_if(lateUpdating_, [](Component* c) { return c->noLateUpdate_; });
}

const std::vector<Component*>& FrameLists::Active() {
    if (!stale_) return active_;
    if (inFrame_) {
        Build(midFrameActive_);
        return midFrameActive_;
    }
    Rebuild();
    return active_;
}

const std::vector<Component*>& FrameLists::DrawOrder() {
    if (stale_ && inFrame_) {
        midFrameDrawers_.clear();
        for (Component* c : Active())
            if (c->WantsRender()) midFrameDrawers_.push_back(c);
        SortDrawers(midFrameDrawers_, midFrameOrders_);
        return midFrameDrawers_;
    }
    if (stale_) Rebuild();
    // A drawer's order may change at any time (a canvas's sort order): sort again when one did.
    for (std::size_t i = 0; i < drawers_.size(); ++i)
        if (drawers_[i]->RenderOrder() != drawOrders_[i]) {
            drawers_ = drawersByStep_;
            SortDrawers(drawers_, drawOrders_);
            break;
        }
    return drawers_;
}

}  // namespace engine

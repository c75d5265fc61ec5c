/*
 * Puts objects into scenes and carries activity changes and moves down their hierarchy. Each
 * change is told to the scene's frame lists before the component callbacks it leads to, so a list
 * queried inside a callback already reflects it. Two flags on each component steer the callbacks:
 * awoken_ lets Awake run once, and enableCalled_ pairs each OnDisable with an earlier OnEnable.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/FrameLists.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Ref<GameObject> GameObject::Create(std::string name, Ref<GameObject> parent) {
    GameObject* p = parent.Get();
    Scene& scene = p ? *p->scene_ : World::Current().ActiveScene();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    scene.Append(std::move(object));
    if (p) {
        raw->transform_.parent_ = p;
        p->transform_.children_.push_back(raw);
    }
    // It has no components yet: nothing to list.
    scene.Lists().Counted();
    return Ref<GameObject>(raw);
}

void GameObject::Destroy(Ref<GameObject> object) {
    if (auto* o = object.Get()) World::Current().MarkForDestroy(o);
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->transform_.parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the flag flips, to tell a real change from a hidden one: under an inactive
    // parent both readings are false, so only the flag and the lists change and no callback runs.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    scene_->Lists().SubtreeChanged(*this);
    const bool now = ActiveInHierarchy();
    if (!was && now) Activate();
    if (was && !now) Deactivate();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // Numbers start at 1 and are not reused here after a removal, so a later component gets the
    // higher one.
    c->order_ = ++componentsAdded_;
    components_.push_back(std::move(component));
    scene_->Lists().ComponentChanged(*c);
    if (!ActiveInHierarchy()) return;  // Awake waits until the object becomes active
    c->awoken_ = true;
    c->Awake();
    // Checked afresh because Awake may have disabled or destroyed the component, deactivated the
    // object, or toggled it and so already caused OnEnable.
    if (c->enabled_ && !c->enableCalled_ && ActiveInHierarchy() && !c->IsDestroying()) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

void GameObject::Activate() {
    // Index loop: Awake may add components to this object.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->enableCalled_ && ActiveInHierarchy() && !c->IsDestroying()) {
            c->enableCalled_ = true;
            c->OnEnable();
        }
    }
    // A copy, since callbacks may add or reparent children during the loop. The activity check in
    // it stops the descent once a callback deactivates this object.
    auto children = transform_.children_;
    for (GameObject* child : children)
        if (child->activeSelf_ && ActiveInHierarchy()) child->Activate();
}

void GameObject::Deactivate() {
    auto& scheduler = World::Current().Scheduler();
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // Routines end with their object's activity.
        scheduler.StopAllOwnedBy(c);
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
    }
    // A child with its own flag off is skipped: its subtree was already inactive.
    auto children = transform_.children_;
    for (GameObject* child : children)
        if (child->activeSelf_) child->Deactivate();
}

void GameObject::MoveHierarchyTo(Scene& target) {
    if (scene_ == &target) return;
    std::vector<GameObject*> subtree{this};
    // By index, as push_back may reallocate. Parents come before their children: a root with A and
    // B, and C under A, gives root, A, B, C.
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (GameObject* child : subtree[i]->transform_.children_) subtree.push_back(child);
    for (GameObject* o : subtree) {
        auto& from = o->scene_->objects_;
        auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == o; });
        if (it == from.end()) continue;
        target.Append(std::move(*it));
        from.erase(it);
        target.Lists().ObjectMoved(*o);
    }
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->transform_.parent_) root = root->transform_.parent_;
    root->MoveHierarchyTo(World::Current().KeptScene());
}

}  // namespace engine

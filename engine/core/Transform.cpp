/*
 * Maintains the parent and child links between game objects and derives world position and scale
 * from them. Only local values are stored; the world ones are worked out on each call by walking
 * up the parents, so moving a parent needs no update of its children. Changes to the links are
 * reported to the scene's frame lists before they are made.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/FrameLists.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Ref<GameObject> Transform::Parent() const { return Ref<GameObject>(parent_); }

Ref<GameObject> Transform::Child(std::size_t index) const {
    return index < children_.size() ? Ref<GameObject>(children_[index]) : Ref<GameObject>();
}

// An empty handle makes the object a root and leaves it in its current scene. Under a new parent
// it becomes the last child, and follows that parent into its scene with everything below it.
void Transform::SetParent(Ref<GameObject> parent) {
    GameObject* newParent = parent.Get();
    if (newParent == parent_) return;
    // Refuse cycles: the new parent may not sit under this object.
    for (GameObject* p = newParent; p; p = p->GetTransform().parent_)
        if (p == &owner_) return;
    // Read before the links change, so that the comparison at the end activates or deactivates
    // only when the state really flipped.
    const bool wasActive = owner_.ActiveInHierarchy();
    // Its activity may change with its parent's; its place in step order only with its scene.
    owner_.scene_->Lists().SubtreeChanged(owner_);
    if (parent_) std::erase(parent_->GetTransform().children_, &owner_);
    parent_ = newParent;
    if (parent_) {
        parent_->GetTransform().children_.push_back(&owner_);
        if (parent_->scene_ != owner_.scene_) owner_.MoveHierarchyTo(*parent_->scene_);
    }
    // By now the links and the scene are final, so whatever activation runs sees the object in its
    // new place.
    const bool nowActive = owner_.ActiveInHierarchy();
    if (wasActive && !nowActive) owner_.Deactivate();
    if (!wasActive && nowActive) owner_.Activate();
}

// Roots have no child list to search, so their index comes from a list of the scene's roots built
// for this call.
int Transform::SiblingIndex() const {
    if (parent_) {
        auto& list = parent_->GetTransform().children_;
        return static_cast<int>(std::find(list.begin(), list.end(), &owner_) - list.begin());
    }
    auto roots = owner_.GetScene().RootObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), &owner_) - roots.begin());
}

// The index counts the siblings left after the object is taken out: moving A to 1 in A, B, C gives
// B, A, C. For children it is clamped, so a negative one means first and a too large one last.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        owner_.scene_->MoveRoot(&owner_, index);
        return;
    }
    auto& list = parent_->GetTransform().children_;
    // Step order follows the scene's objects, not the children's order: nothing to place.
    owner_.scene_->Lists().Counted();
    std::erase(list, &owner_);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, &owner_);
}

// The index is larger than any real sibling count: children clamp it to the end, and for roots the
// search in MoveRoot runs out and inserts last.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Vec3 Transform::LossyScale() const {
    Vec3 s = localScale_;
    for (GameObject* p = parent_; p; p = p->GetTransform().parent_) {
        const Vec3 ps = p->GetTransform().localScale_;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

// Recurses up to the root, with scale applied per axis and no rotation. A parent at x = 10 with
// scale 2 puts a child with local x = 3 at 16.
Vec3 Transform::Position() const {
    if (!parent_) return localPosition_;
    const Transform& pt = parent_->GetTransform();
    const Vec3 ps = pt.LossyScale();
    const Vec3 base = pt.Position();
    return {base.x + localPosition_.x * ps.x, base.y + localPosition_.y * ps.y, base.z + localPosition_.z * ps.z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        return;
    }
    const Transform& pt = parent_->GetTransform();
    const Vec3 ps = pt.LossyScale();
    const Vec3 base = pt.Position();
    // An axis the parents scale to zero has no inverse; its local value becomes 0, and the object
    // sits at the parent's position on that axis.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    localPosition_ = {div(world.x - base.x, ps.x), div(world.y - base.y, ps.y), div(world.z - base.z, ps.z)};
}

}  // namespace engine

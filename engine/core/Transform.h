#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Place of a game object in its hierarchy: parent, ordered children, local position and scale.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner_; }
    Ref<GameObject> Parent() const;
    // Moves the object under a new parent (none = root), appended as the last child.
    void SetParent(Ref<GameObject> parent);
    std::size_t ChildCount() const { return children_.size(); }
    Ref<GameObject> Child(std::size_t index) const;
    // Position among its siblings (roots: among the roots of its scene).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    // World position: the parents' positions and scales applied.
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 LossyScale() const;

    // Internal: the raw child list (valid within the frame).
    const std::vector<GameObject*>& Children() const { return children_; }

private:
    friend class GameObject;
    friend class World;
    GameObject& owner_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Vec3 localPosition_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine

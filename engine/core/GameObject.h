#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A named object of a scene with a transform and components.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an object in the active scene (or under the parent, in the parent's scene).
    static Ref<GameObject> Create(std::string name = "", Ref<GameObject> parent = {});
    // Marks the object and its children for removal at the end of the frame.
    static void Destroy(Ref<GameObject> object);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    bool IsDestroying() const { return destroying_; }
    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return *scene_; }
    Ref<GameObject> Self() { return Ref<GameObject>(this); }
    // Keeps the object's whole hierarchy alive across scene loads.
    void DontDestroyOnLoad();

    // Adds a component; on an active object its Awake (and OnEnable) run inside this call.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return Ref<T>(raw);
    }
    template <class T>
    Ref<T> GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return Ref<T>(t);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.emplace_back(t);
        return out;
    }
    // First component of the type on this object or its descendants (depth first).
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return {};
        if (auto c = GetComponent<T>()) return c;
        for (auto* child : transform_.Children())
            if (auto c = child->GetComponentInChildren<T>(includeInactive)) return c;
        return {};
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class World;
    friend class FrameLists;
    friend class Scene;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void Activate();    // hierarchy became active
    void Deactivate();  // hierarchy became inactive
    void MoveHierarchyTo(Scene& scene);

    std::string name_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool destroying_ = false;
    std::uint64_t order_ = 0;            // its number in its scene, rising along the scene's objects
    std::uint32_t componentsAdded_ = 0;  // numbers its components in the order they came
};

}  // namespace engine

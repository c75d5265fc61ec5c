#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FrameLists;
class GameObject;

// A loaded scene: it owns its objects, in creation order.
class Scene {
public:
    explicit Scene(std::string name, bool keepsAcrossLoads = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    const std::string& Name() const { return name_; }
    // True for the scene that holds the objects kept across scene loads.
    bool KeepsAcrossLoads() const { return keepsAcrossLoads_; }
    std::vector<GameObject*> RootObjects() const;
    // Moves a root object to the given place among the roots.
    void MoveRoot(GameObject* object, int index);

private:
    friend class World;
    friend class FrameLists;
    friend class GameObject;
    friend class Transform;
    // Its objects or their components changed: the frame lists are built again.
    void ListsChanged();

    std::string name_;
    bool keepsAcrossLoads_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    FrameLists* lists_ = nullptr;  // the world's, set by the world that holds the scene
};

}  // namespace engine

#pragma once
#include <cstdint>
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

    // Bits of an object's number in its scene (a step key's top byte holds the scene's rank).
    static constexpr int kOrderBits = 56;

private:
    friend class World;
    friend class FrameLists;
    friend class GameObject;
    friend class Transform;
    // The world's frame lists, told of every change to the scene's objects and components.
    FrameLists& Lists() const { return *lists_; }
    // Adds the object after the scene's last one.
    void Append(std::unique_ptr<GameObject> object);
    // Numbers the objects afresh along their order; every listed place changes.
    void Renumber();


    std::string name_;
    bool keepsAcrossLoads_;
    // In step order; their order_ numbers rise along it, with room between for moves.
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t lastOrder_ = 0;  // the highest order_ given out
    std::uint8_t stepRank_ = 0;    // the scene's place in step order (FrameLists::RankScenes)
    FrameLists* lists_ = nullptr;  // the world's, set when the world adopts the scene
};

}  // namespace engine

#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/FrameLists.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, bool keepsAcrossLoads)
    : name_(std::move(name)), keepsAcrossLoads_(keepsAcrossLoads) {}

Scene::~Scene() {
    // Its objects go with it: no list may keep their components.
    ListsChanged();
}

void Scene::ListsChanged() {
    if (lists_) lists_->Changed();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->GetTransform().Parent()) roots.push_back(o.get());
    return roots;
}

void Scene::MoveRoot(GameObject* object, int index) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == object; });
    if (it == objects_.end()) return;
    auto owned = std::move(*it);
    objects_.erase(it);
    // Find the position of the index-th root among the remaining objects.
    int seen = 0;
    auto pos = objects_.begin();
    for (; pos != objects_.end(); ++pos) {
        if ((*pos)->GetTransform().Parent()) continue;
        if (seen == index) break;
        ++seen;
    }
    objects_.insert(pos, std::move(owned));
    ListsChanged();
}

}  // namespace engine

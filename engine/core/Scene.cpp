#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/FrameLists.h"
#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, bool keepsAcrossLoads)
    : name_(std::move(name)), keepsAcrossLoads_(keepsAcrossLoads) {}

namespace {
// Room left between neighbouring objects' order_ numbers, so a move among them rarely renumbers.
constexpr std::uint64_t kOrderGap = std::uint64_t{1} << 20;
// Past this the next number would not fit below the scene's rank: the scene numbers afresh.
constexpr std::uint64_t kLastOrder = (std::uint64_t{1} << Scene::kOrderBits) - kOrderGap;
}  // namespace

Scene::~Scene() {
    // Its objects go with it: no list may keep their components.
    if (lists_) lists_->Changed();
}

void Scene::Append(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    if (lastOrder_ >= kLastOrder) {
        Renumber();  // after 2^36 objects added, ever
        return;
    }
    lastOrder_ += kOrderGap;
    objects_.back()->order_ = lastOrder_;
}

void Scene::Renumber() {
    lastOrder_ = 0;
    for (auto& o : objects_) o->order_ = lastOrder_ += kOrderGap;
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
    GameObject* moved = owned.get();
    const std::size_t at = static_cast<std::size_t>(objects_.insert(pos, std::move(owned)) - objects_.begin());
    // A number between its new neighbours'; when they leave no room, the scene numbers its objects
    // afresh.
    const std::uint64_t before = at > 0 ? objects_[at - 1]->order_ : 0;
    if (at + 1 == objects_.size() && lastOrder_ < kLastOrder) {
        lastOrder_ += kOrderGap;
        moved->order_ = lastOrder_;
    } else if (at + 1 == objects_.size()) {
        Renumber();
        return;
    } else if (const std::uint64_t after = objects_[at + 1]->order_; after - before >= 2) {
        moved->order_ = before + (after - before) / 2;
    } else {
        Renumber();
        return;
    }
    lists_->ObjectMoved(*moved);
}

}  // namespace engine

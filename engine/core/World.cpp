#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
World* g_current = nullptr;
}  // namespace

World::World(int width, int height, std::string dataPath) {
    previous_ = g_current;
    g_current = this;
    screen.width = width;
    screen.height = height;
    screen.safeArea = Rect{0, 0, static_cast<float>(width), static_cast<float>(height)};
    app.dataPath = std::move(dataPath);
    auto kept = std::make_unique<Scene>("DontDestroyOnLoad", true);
    keptScene_ = kept.get();
    Adopt(*kept);
    scenes_.push_back(std::move(kept));
    auto first = std::make_unique<Scene>("Untitled");
    activeScene_ = first.get();
    Adopt(*first);
    scenes_.push_back(std::move(first));
}

World::~World() {
    scenes_.clear();
    g_current = previous_;
}

World& World::Current() {
    if (!g_current) throw std::logic_error("no engine is running");
    return *g_current;
}

bool World::Exists() { return g_current != nullptr; }

World* World::MakeCurrent(World* world) { return std::exchange(g_current, world); }

Subscription World::AddFrameHook(std::function<void()> hook) {
    // A hook added inside a frame (in the queue, in an update) starts with the next one.
    return frameHooks_.Add([this, from = time.frameCount + 1, hook = std::move(hook)] {
        if (time.frameCount >= from) hook();
    });
}

void World::AdvanceTime(float dt) {
    time.unscaledDelta = dt;
    time.delta = dt * time.scale;
    time.unscaledTime += dt;
    time.time += static_cast<double>(dt) * time.scale;
    ++time.frameCount;
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
    // A copy: fn may add or destroy components.
    const std::vector<Component*> all = lists_.Active();
    for (Component* c : all) fn(*c);
}

Ref<Component> World::PointerLayerAt(Vec2 screenPoint) {
    // Whatever is drawn last at the point is what the player touches.
    const std::vector<Component*>& drawers = lists_.DrawOrder();
    for (auto it = drawers.rbegin(); it != drawers.rend(); ++it)
        if ((*it)->Enabled() && (*it)->CatchesPointer(screenPoint)) return (*it)->Self<Component>();
    return {};
}

void World::DestroyEverything() {
    for (int pass = 0; pass < 4; ++pass) {
        bool any = false;
        for (auto it = scenes_.rbegin(); it != scenes_.rend(); ++it) {
            for (GameObject* root : (*it)->RootObjects()) {
                DestroyNow(root);
                any = true;
            }
        }
        if (!any) break;
    }
    scenes_.clear();
}

void World::ApplyStructuralChanges() {
    ApplyDestroys();
    while (!pendingLoads_.empty()) {
        auto name = pendingLoads_.front();
        pendingLoads_.erase(pendingLoads_.begin());
        ApplySceneLoad(name);
        ApplyDestroys();
    }
    for (auto& op : asyncLoads_)
        if (op->activating_) {
            op->progress_ = 1;
            op->done_ = true;
        }
    std::erase_if(asyncLoads_, [](auto& op) { return op->done_; });
}

void World::AdvanceAsyncLoads() {
    for (auto& op : asyncLoads_) {
        if (op->activating_) continue;
        // Loading "work" takes a few frames; then it waits at 0.9 for permission.
        op->progress_ = std::min(0.9f, op->progress_ + 0.3f);
        if (op->progress_ >= 0.9f && op->allow_) {
            op->activating_ = true;
            pendingLoads_.push_back(op->scene_);
        }
    }
}

void World::RegisterScene(const std::string& name, std::function<void()> builder) {
    if (!builders_.count(name)) sceneOrder_.push_back(name);
    builders_[name] = std::move(builder);
}

void World::RequestLoad(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("unknown scene \"" + name + "\"");
        return;
    }
    pendingLoads_.push_back(name);
}

std::shared_ptr<AsyncOperation> World::RequestLoadAsync(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("unknown scene \"" + name + "\"");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>(name);
    asyncLoads_.push_back(op);
    return op;
}

void World::ApplySceneLoad(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    Scene* next = scene.get();
    Adopt(*next);
    std::vector<std::unique_ptr<Scene>> old;
    for (std::size_t i = 1; i < scenes_.size(); ++i) old.push_back(std::move(scenes_[i]));
    scenes_.resize(1);
    scenes_.push_back(std::move(scene));
    activeScene_ = next;
    lists_.Changed();
    for (auto& s : old) {
        // Objects created while the old scene is torn down land in the new one.
        for (GameObject* root : s->RootObjects()) DestroyNow(root);
        for (auto& o : s->objects_) next->Append(std::move(o));
    }
    old.clear();
    builders_[name]();
}

std::vector<GameObject*> World::MarkSubtreeDestroying(GameObject* object) {
    std::vector<GameObject*> subtree{object};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        subtree[i]->destroying_ = true;
        for (GameObject* child : subtree[i]->transform_.children_) subtree.push_back(child);
    }
    return subtree;
}

void World::MarkForDestroy(GameObject* object) {
    if (object->destroying_) return;
    MarkSubtreeDestroying(object);
    lists_.SubtreeChanged(*object);
    pendingObjectDestroys_.emplace_back(object);
}

void World::MarkForDestroy(Component* component) {
    if (component->destroying_) return;
    component->destroying_ = true;
    lists_.ComponentChanged(*component);
    pendingComponentDestroys_.emplace_back(component);
}

void World::ApplyDestroys() {
    // OnDestroy steps may destroy more: repeat until nothing is pending.
    while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
        auto objects = std::move(pendingObjectDestroys_);
        pendingObjectDestroys_.clear();
        for (auto& ref : objects)
            if (auto* o = ref.Get()) DestroyNow(o);
        auto components = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (auto& ref : components)
            if (auto* c = ref.Get()) DestroyComponentNow(c);
    }
}

namespace {
// Rounds of last steps a destroyed subtree gets for what its own steps create under it.
constexpr int kDestroyRounds = 16;
}  // namespace

void World::DestroyNow(GameObject* object) {
    // The steps may create children under the dying objects or add components to them: those
    // die with the subtree too, so it is gathered again until a round finds nothing new to end.
    std::vector<GameObject*> subtree;
    for (int round = 0;; ++round) {
        subtree = MarkSubtreeDestroying(object);
        std::vector<Ref<Component>> comps;
        for (GameObject* o : subtree)
            for (auto& c : o->components_)
                if (c->enableCalled_ || c->awoken_) comps.emplace_back(c.get());
        // The subtree leaves the lists at once; a later round tells them again only of what the
        // last steps added.
        if (round == 0 || !comps.empty()) lists_.SubtreeChanged(*object);
        if (comps.empty()) break;
        if (round == kDestroyRounds) {
            Log::Error("World: '" + object->Name() + "' kept making objects while it was destroyed; " +
                       std::to_string(comps.size()) + " components are freed without their last steps");
            break;
        }
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            scheduler_.StopAllOwnedBy(c);
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
        }
        for (auto& ref : comps)
            if (Component* c = ref.Get(); c && c->awoken_) {
                c->awoken_ = false;
                c->OnDestroy();
            }
    }
    if (GameObject* parent = object->transform_.parent_) std::erase(parent->transform_.children_, object);
    object->transform_.parent_ = nullptr;
    std::vector<Component*> freed;
    for (GameObject* o : subtree)
        for (auto& c : o->components_) freed.push_back(c.get());
    lists_.ComponentsFreed(freed);
    // Free children before parents, each from the scene that owns it.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        auto& list = o->scene_->objects_;
        auto found = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == o; });
        if (found != list.end()) {
            auto owned = std::move(*found);
            list.erase(found);
            owned.reset();
        }
    }
    // Whatever was built from the hierarchy while its steps ran (a canvas's nodes) is stale now.
    lists_.Counted();
}

void World::DestroyComponentNow(Component* c) {
    lists_.ComponentChanged(*c);
    scheduler_.StopAllOwnedBy(c);
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
    }
    auto& list = c->gameObject_->components_;
    auto found = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (found != list.end()) {
        lists_.ComponentsFreed({c});
        auto owned = std::move(*found);
        list.erase(found);
    }
}

}  // namespace engine

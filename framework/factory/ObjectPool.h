#pragma once
#include <deque>
#include <functional>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/log/Log.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Core {

// Keeps idle scene objects per key and makes a new one from the key's template when none is
// idle. A template is a builder that makes a fresh object; a subclass registers them in
// LoadPrefabs. Idle objects are inactive children of the pool's own object.
template <class TKey>
class ObjectPool : public engine::Component {
public:
    using Prefab = std::function<engine::Ref<engine::GameObject>()>;

    // The oldest idle object, or a new one from the template (a child of the pool); active.
    // None when there is neither.
    engine::Ref<engine::GameObject> Get(const TKey& key) {
        EnsurePoolExists(key);
        auto& queue = _pool.At(key);
        engine::Ref<engine::GameObject> object;
        while (!queue.empty() && !object) {  // idle objects destroyed meanwhile are dropped
            object = queue.front();
            queue.pop_front();
        }
        if (!object) {
            const Prefab* prefab = _prefabs.Find(key);
            if (!prefab || !*prefab) {
                Util::Log::Warning("Prefab not found.");
                return {};
            }
            object = (*prefab)();
            if (!object) return {};
            object->GetTransform().SetParent(GetGameObject().Self());
        }
        object->SetActive(true);
        return object;
    }
    // As Get, then placed under `parent` at the origin.
    virtual engine::Ref<engine::GameObject> Get(const TKey& key, engine::Ref<engine::GameObject> parent) {
        auto object = Get(key);
        if (!object) return object;
        object->GetTransform().SetParent(parent);
        object->GetTransform().SetLocalPosition({0, 0, 0});
        return object;
    }
    // Takes an object back (inactive, under the pool). An object that is idle already is
    // ignored, so one object is never handed to two users.
    void Return(const TKey& key, engine::Ref<engine::GameObject> obj) {
        if (!obj) {
            Util::Log::Warning("Returned object is null.");
            return;
        }
        for (const auto& [k, queue] : _pool)
            for (const auto& idle : queue)
                if (idle == obj) return;
        obj->GetTransform().SetParent(GetGameObject().Self());
        EnsurePoolExists(key);
        obj->SetActive(false);
        _pool.At(key).push_back(obj);
    }
    // Destroys every idle object and forgets all queues; templates and handed-out objects stay.
    void Clear() {
        for (const auto& [key, queue] : _pool)
            for (const auto& idle : queue) engine::GameObject::Destroy(idle);
        _pool.Clear();
    }
    bool ExistsPool(const TKey& key) const { return _pool.Contains(key); }
    bool ExistsPrefab(const TKey& key) const { return _prefabs.Contains(key); }

protected:
    // A subclass fills _prefabs here.
    virtual void LoadPrefabs() {}
    void Awake() override { LoadPrefabs(); }
    void EnsurePoolExists(const TKey& key) { _pool.TryAdd(key, {}); }

    Util::OrderedMap<TKey, std::deque<engine::Ref<engine::GameObject>>> _pool;
    Util::OrderedMap<TKey, Prefab> _prefabs;
};

}  // namespace Parvell::Core

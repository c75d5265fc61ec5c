#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/GameObject.h"
#include "framework/container/UniDictionary.h"
#include "framework/factory/FactoryObject.h"
#include "framework/log/Log.h"
#include "framework/util/OrderedMap.h"

namespace Parvell::Core {

// Templates by string ID whose created objects return themselves to the factory for reuse.
// Normally a field of a component. The templates are scene objects (kept inactive); created
// objects are clones. Main thread only.
template <class T>
class Factory {
    static_assert(std::is_base_of_v<Util::FactoryObject, T>);

public:
    Factory() = default;
    explicit Factory(std::vector<engine::Ref<T>> templates) : _innerDatas(std::move(templates)) {}
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;
    // Handed-out objects stop calling back into a factory that is gone.
    virtual ~Factory() {
        for (auto& object : _handedOut)
            if (object) object->OnReturn.Remove(ReturnHandler());
    }

    // An idle object of the ID (oldest first) or a new clone of its template, active, placed
    // under `parent` at the origin with the template's scale; OnCreateSuccess sees it before
    // its Initialize. None (and nothing created) for an ID that is not registered.
    virtual engine::Ref<T> Create(const std::string& id, engine::Ref<engine::GameObject> parent = {},
                                  const std::function<void(T&)>& OnCreateSuccess = {}) {
        EnsureInit();
        auto* queue = _pool->Find(id);
        if (!queue) {
            Util::Log::Error("Creating a FactoryObject " + id + " that is not registered.", Util::LogColor::Red);
            return {};
        }
        engine::Ref<T> object;
        while (!queue->empty() && !object) {  // idle objects destroyed meanwhile are dropped
            object = queue->front();
            queue->pop_front();
        }
        const engine::Ref<T>& tmpl = _database.Get(id);
        if (!object) {
            if (!tmpl) return {};
            object = tmpl->Clone().template Cast<T>();
            if (!object) return {};
        }
        object->GetGameObject().SetActive(true);
        object->OnReturn.Add(ReturnHandler());
        if (!(object->GetTransform().Parent() == parent)) object->GetTransform().SetParent(parent);
        object->GetTransform().SetLocalPosition({0, 0, 0});
        if (tmpl) object->GetTransform().SetLocalScale(tmpl->GetTransform().LocalScale());
        object->IsReturned = false;
        _handedOut.push_back(object);
        if (OnCreateSuccess) OnCreateSuccess(*object);
        object->Initialize();
        return object;
    }

    // A queue exists for the ID.
    virtual bool CanCreate(const std::string& id) {
        EnsureInit();
        return _pool->Contains(id);
    }
    // A template exists for the ID.
    bool IsExist(const std::string& id) {
        EnsureInit();
        return _database.ContainsKey(id);
    }
    // Registers a template at run time; an ID already known keeps its first template.
    void InsertNewData(engine::Ref<T> data) {
        EnsureInit();
        if (!data) return;
        if (!_pool->Contains(data->ID)) {
            _pool->Set(data->ID, {});
            _innerDatas.push_back(data);
        }
        _database.TryAdd(data->ID, data);
    }
    // The IDs of the templates whose exact class is `type`, as often as they occur, and the
    // action that releases the list (use the list only before calling it).
    std::pair<std::shared_ptr<std::vector<std::string>>, std::function<void()>> GetIDs(std::type_index type) const {
        auto list = std::make_shared<std::vector<std::string>>();
        for (const auto& t : _innerDatas)
            if (t && std::type_index(typeid(*t.Get())) == type) list->push_back(t->ID);
        return {list, [list] { list->clear(); }};
    }

private:
    void EnsureInit() {
        if (!_pool) Init();
    }
    // Builds the tables from the templates; the first template of an ID wins.
    void Init() {
        _pool.emplace();
        _database.Clear();
        for (const auto& t : _innerDatas) {
            if (!t) continue;
            if (_pool->Contains(t->ID)) {
                Util::Log::Error("Contatins Key " + t->ID + " in pool", Util::LogColor::Red);
                continue;
            }
            _pool->Set(t->ID, {});
            if (!_database.TryAdd(t->ID, t))
                Util::Log::Error("Contatins Key " + t->ID + " in prefabs", Util::LogColor::Red);
        }
    }
    // Takes an object back: inactive, no handlers, at the back of its ID's queue. A second
    // return is ignored. Throws std::out_of_range for an ID without a queue and std::bad_cast
    // for an object of another class.
    void ReturnMethod(Util::FactoryObject& data) {
        if (data.IsReturned) return;
        EnsureInit();
        auto& queue = _pool->At(data.ID);
        T& object = dynamic_cast<T&>(data);
        data.IsReturned = true;
        data.GetGameObject().SetActive(false);
        data.OnReturn.Clear();
        queue.push_back(object.template Self<T>());
        std::erase_if(_handedOut, [&](const engine::Ref<T>& r) { return !r || r.Get() == &object; });
    }
    Util::FactoryObject::OnReturnCallback ReturnHandler() {
        return Util::FactoryObject::OnReturnCallback::Bind<&Factory::ReturnMethod>(this);
    }

    std::vector<engine::Ref<T>> _innerDatas;
    Util::Container::UniDictionary<std::string, engine::Ref<T>> _database;
    std::optional<Util::OrderedMap<std::string, std::deque<engine::Ref<T>>>> _pool;
    std::vector<engine::Ref<T>> _handedOut;
};

}  // namespace Parvell::Core

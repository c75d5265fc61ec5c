#pragma once
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/patterns/TypeName.h"
#include "framework/util/DelegateChain.h"

namespace Parvell::Util {

// Base of everything a factory creates. A factory knows the object by ID, registers its own
// return handler on OnReturn while the object is handed out, and takes it back on Return.
class FactoryObject : public engine::Component {
public:
    using OnReturnCallback = Delegate<void(FactoryObject&)>;

    std::string ID;
    bool IsReturned = false;
    DelegateChain<void(FactoryObject&)> OnReturn;

    // Called last when a factory hands the object out.
    virtual void Initialize() {}
    // Tells every OnReturn handler that the object comes back.
    virtual void Return() { OnReturn.Invoke(*this); }
    // Editor-side validation: an empty ID becomes the class name.
    virtual void OnValidate() {
        if (ID.empty()) ID = ClassName();
    }

    // A fresh copy of this template: a new object with the template's name and local scale,
    // carrying a new component of the same class with the same ID. A subclass that a factory
    // clones overrides this as `return CloneAs<MyClass>();` (and CopyFrom for its own fields).
    virtual engine::Ref<FactoryObject> Clone() const { return CloneAs<FactoryObject>(); }
    // Copies the subclass's own template fields into a clone.
    virtual void CopyFrom(const FactoryObject&) {}
    virtual std::string ClassName() const { return Core::ShortTypeName<FactoryObject>(); }

protected:
    template <class D>
    engine::Ref<FactoryObject> CloneAs() const {
        auto object = engine::GameObject::Create(GetGameObject().Name());
        object->GetTransform().SetLocalScale(GetTransform().LocalScale());
        engine::Ref<D> clone = object->template AddComponent<D>();
        clone->ID = ID;
        clone->CopyFrom(*this);
        return clone;
    }
};

}  // namespace Parvell::Util

#pragma once
#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Renderer;

// Base of every behaviour attached to a game object. The engine calls the steps:
// Awake when the component is created on an active object (or when the object first becomes
// active), OnEnable/OnDisable as it becomes active and enabled or stops being so, Start before
// its first Update, Update and LateUpdate each frame, OnDestroy when it is removed. A component
// that keeps the base Update or LateUpdate is not called for it again after its first frame (an
// override never calls the base one).
class Component : public Object {
public:
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { noUpdate_ = true; }
    virtual void LateUpdate() { noLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Drawing step; components that draw return true from WantsRender (fixed for their life).
    virtual void Render(Renderer&) {}
    virtual bool WantsRender() const { return false; }
    // Draw order among rendering components (lower first).
    virtual int RenderOrder() const { return 0; }
    // A drawing component that takes pointer presses says whether one at this screen point
    // (pixels, top-left origin) lands on it. A press belongs to the topmost such component in
    // draw order (World::PointerLayerAt); the layers under it do not see it.
    virtual bool CatchesPointer(Vec2 /*screenPoint*/) { return false; }

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    bool Enabled() const { return enabled_; }
    // Enables or disables the component, running OnEnable/OnDisable as needed.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    // True once Destroy was called on the component or its object.
    bool IsDestroying() const;

    // A weak handle to this component as T.
    template <class T>
    Ref<T> Self() {
        return Ref<T>(dynamic_cast<T*>(this));
    }

    // Starts a routine on this component; its first step runs inside this call.
    // Returns none when the object is inactive (nothing runs then).
    RoutineHandle StartRoutine(Routine routine);
    // The same, and the run also ends once the guard (a tracked object) is destroyed.
    RoutineHandle StartRoutine(Routine routine, Ref<Trackable> guard);
    void StopRoutine(const RoutineHandle& handle);
    // Stops the runs of this component that drive the given iterator; the iterator keeps its place.
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    // Removes the component at the end of the frame.
    static void Destroy(Ref<Component> component);

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class World;
    friend class FrameLists;
    friend class StepOrderedList;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroying_ = false;
    bool noUpdate_ = false;      // keeps the base Update
    bool noLateUpdate_ = false;  // keeps the base LateUpdate
    // What the frame lists keep on it: its place among its object's components, the RenderOrder
    // the drawers were sorted with, their marks (listed in the view, in the frame's steps) and
    // the object part of the step key it was listed at in each.
    std::uint32_t order_ = 0;
    int drawnOrder_ = 0;
    std::uint32_t inView_ = 0, inSteps_ = 0;
    std::uint64_t viewAt_ = 0, stepsAt_ = 0;
};

}  // namespace engine

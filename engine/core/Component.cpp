/*
 * Connects a component to its object and to the current World, which holds the routine scheduler
 * and the queue of removals. The enable state is kept in two parts, the wanted flag and whether
 * OnEnable has run, so that OnEnable and OnDisable stay paired.
 */
#include "engine/core/Component.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_->ActiveInHierarchy(); }

bool Component::IsDestroying() const { return destroying_ || gameObject_->IsDestroying(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object, or before Awake, only the flag changes and no step runs.
    if (!gameObject_->ActiveInHierarchy() || !awoken_) return;
    if (enabled && !enableCalled_ && !IsDestroying()) {
        // Set before the call, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        enableCalled_ = true;
        OnEnable();
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return StartRoutine(std::move(routine), Ref<Trackable>()); }

RoutineHandle Component::StartRoutine(Routine routine, Ref<Trackable> guard) {
    if (!gameObject_->ActiveInHierarchy()) {
        Log::Warning("routine not started: object \"" + gameObject_->Name() + "\" is inactive");
        return {};
    }
    // The component goes along as a weak owner handle, which is also what StopAllRoutines selects
    // by.
    return World::Current().Scheduler().Start(std::move(routine), Ref<Trackable>(this), std::move(guard));
}

void Component::StopRoutine(const RoutineHandle& handle) { World::Current().Scheduler().Stop(handle); }

void Component::StopRoutine(const Routine& routine) { World::Current().Scheduler().StopIterator(this, routine); }

void Component::StopAllRoutines() { World::Current().Scheduler().StopAllOwnedBy(this); }

void Component::Destroy(Ref<Component> component) {
    if (auto* c = component.Get()) World::Current().MarkForDestroy(c);
}

}  // namespace engine

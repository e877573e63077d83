/*
 * Routes a component's requests through its owner object to the engine and its routine scheduler,
 * which needs owner_ to be set first.
 */
#include "engine/scene/component.h"

#include "engine/runtime/engine.h"

namespace engine {

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Engine& Component::GetEngine() const { return owner_->GetEngine(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  GetEngine().SetComponentEnabled(*this, value);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_->ActiveInHierarchy() && IsAlive(); }

RoutineHandle Component::StartRoutine(Routine routine) { return GetEngine().Scheduler().Start(std::move(routine), this); }

void Component::StopRoutine(RoutineHandle handle) {
  // A handle owned by something else is ignored, so one component cannot stop another's routine.
  if (GetEngine().Scheduler().OwnerOf(handle) == this) GetEngine().Scheduler().Stop(handle);
}

void Component::StopAllRoutines() { GetEngine().Scheduler().StopAll(*this); }

}  // namespace engine

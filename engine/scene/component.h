#pragma once

#include <concepts>
#include <cstdint>

#include "engine/routines/routine.h"
#include "engine/scene/object.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;

// Behaviour attached to a scene object. The engine calls, per component:
//   Awake      once, when its object is created active in the hierarchy or first activated;
//   OnEnable   after Awake and whenever it becomes enabled with its object active;
//   Start      once, before its first Update (at the start of the next frame for components created mid-frame),
//              only while enabled;
//   FixedUpdate / Update  each physics step / frame while enabled and active in the hierarchy;
//   OnDisable  when disabled, deactivated, and before destruction;
//   OnDestroy  once, when destroyed (only if Awake ran).
class Component : public Object, public RoutineOwner {
 public:
  ~Component() override = default;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool IsActiveAndEnabled() const;

  // Stepped routines: the first step runs inside the call. They end by themselves, when stopped, or when this
  // component is destroyed or its object deactivated; disabling the component does not stop them.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;

  // Whether a component type has its own per-frame / physics step: the engine keeps only those in its frame
  // passes. A type that inherits the empty steps of this class is the only one that never needs the call; an
  // override this class cannot see (a private one) counts as a step.
  template <class T>
  static constexpr bool kHasOwnUpdate = !requires { requires std::same_as<decltype(&T::Update), void (Component::*)()>; };
  template <class T>
  static constexpr bool kHasOwnFixedUpdate =
      !requires { requires std::same_as<decltype(&T::FixedUpdate), void (Component::*)()>; };

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Engine;
  friend class SceneObject;

  SceneObject* owner_ = nullptr;
  std::uint64_t order_ = 0;  // creation order, for deterministic frame steps
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableNotified_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyPending_ = false;
  bool steps_ = true;       // in the engine's per-frame pass
  bool fixedSteps_ = true;  // in the engine's physics-step pass
};

}  // namespace engine

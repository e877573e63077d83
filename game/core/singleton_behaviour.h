#pragma once

#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace game {

// Base of every single-instance manager: the first component of type T to be created registers itself, later
// duplicates destroy their own scene object. The slot is never cleared; a destroyed instance simply reads as
// absent, so the next manager created after it registers. T must be complete wherever the creation step is
// compiled: a base class with out-of-line virtual operations includes T's header in its source file.
template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  bool _dontDestroyOnLoad = false;

  // Empty when none has registered, when the registered one was destroyed, or when it is not a T (a base-class
  // component placed alone).
  static engine::Ref<T> Instance() { return engine::RefCast<T>(_instance); }
  static void SetInstance(const engine::Ref<T>& instance) { _instance = instance; }
  static bool InstanceExists() { return Instance().Exists(); }

 protected:
  // Derived classes that extend this call it first.
  void Awake() override {
    // Only an instance that reads as T holds the place: a base-class component placed before it does not.
    if (InstanceExists()) {
      GetEngine().Destroy(Owner());
      return;
    }
    _instance = engine::Ref<engine::Component>(this);
    if (_dontDestroyOnLoad) GetEngine().KeepAlive(Owner());
  }

 private:
  // Held as a component, not as a T, so that a manager's base class compiles while T is still incomplete.
  static inline engine::Ref<engine::Component> _instance;
};

}  // namespace game

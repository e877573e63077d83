#pragma once

#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace engine {

class Engine;
class Scene;

// An object in a scene: name, tag, layer, active flag, transform and an ordered list of components.
// Objects are created and owned by the engine; everything else holds Refs.
class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  // How many times any object changed its layer, so caches can tell at a glance that none did.
  static std::uint64_t LayerChangeCount();

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);

  Scene* GetScene() const { return scene_; }
  Engine& GetEngine() const { return engine_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    raw->steps_ = Component::kHasOwnUpdate<T>;
    raw->fixedSteps_ = Component::kHasOwnFixedUpdate<T>;
    Attach(std::move(component));
    return raw;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Live components only: a component whose destruction is pending is still found, as in a frame's remainder.
  // The last few answers are kept until the component list changes: the interface layout asks every frame.
  template <class T>
  T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& lookup : lookups_) {
      if (lookup.type == type) return static_cast<T*>(const_cast<void*>(lookup.found));
    }
    T* found = nullptr;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->IsAlive()) {
        found = typed;
        break;
      }
    }
    lookups_[nextLookup_] = {type, found};
    nextLookup_ = (nextLookup_ + 1) % lookups_.size();
    return found;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->IsAlive()) found.push_back(typed);
    }
    return found;
  }

  // This object first, then its children depth first; inactive objects only when asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.Children()) {
      if (T* found = child->Owner().GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }
  // The same appended to a caller's buffer, which keeps its capacity from frame to frame.
  template <class T>
  void AppendComponentsInChildren(std::vector<T*>& found, bool includeInactive = false) const {
    CollectInChildren(found, includeInactive);
  }

  // Depth-first search of the children (not this object) for an object with this name.
  SceneObject* FindChild(std::string_view name) const;

 private:
  friend class Engine;
  friend class Transform;

  SceneObject(Engine& engine, std::string name, Scene* scene);

  void Attach(std::unique_ptr<Component> component);
  // After any change of the component list or of a component's liveness.
  void ForgetLookups() const { lookups_.fill({}); }
  void OnParentChanged();
  // Sets the flags of the whole subtree first, then tells the engine object by object, parent before children,
  // so a component waking up already sees its children active (and one going to sleep sees them inactive).
  void RefreshActiveInHierarchy();
  void UpdateActiveInHierarchy();
  void NotifyActiveInHierarchy();

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_) {
      if (auto* typed = dynamic_cast<T*>(c.get()); typed && c->IsAlive()) found.push_back(typed);
    }
    for (Transform* child : transform_.Children()) child->Owner().CollectInChildren(found, includeInactive);
  }

  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  // What the engine was last told of activeInHierarchy_.
  bool notifiedActiveInHierarchy_ = false;
  // Creation steps of its components run once the object leaves construction (see Engine::ConstructionScope).
  bool constructed_ = false;
  bool destroyPending_ = false;
  std::size_t registryIndex_ = 0;  // place in the engine's object list
  Scene* scene_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  struct Lookup {
    const std::type_info* type = nullptr;
    const void* found = nullptr;  // a T* for that type, or none
  };
  mutable std::array<Lookup, 4> lookups_{};
  mutable std::size_t nextLookup_ = 0;
};

}  // namespace engine

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine

/*
 * Carries changes to a scene object's layer, components, parent and active flag through to the
 * engine and the subtree. Activation takes two passes: one settles the flags of the whole subtree,
 * the next reports each changed object to the engine, which may run component code that changes
 * them again.
 */
#include "engine/scene/scene_object.h"

#include "engine/runtime/engine.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name, Scene* scene)
    : engine_(engine), name_(std::move(name)), scene_(scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

namespace {
std::uint64_t layerChanges = 0;
}

std::uint64_t SceneObject::LayerChangeCount() { return layerChanges; }

void SceneObject::SetLayer(int layer) {
  // Setting the current layer again is not counted, so caches comparing the count stay valid.
  if (layer < 0 || layer >= Layers::kCount || layer == layer_) return;
  layer_ = layer;
  ++layerChanges;
}

void SceneObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  RefreshActiveInHierarchy();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  // The owner must be set before the engine hears of the component, whose accessors dereference
  // it.
  added.owner_ = this;
  components_.push_back(std::move(component));
  // A cached lookup may hold "none" for the very type just added.
  ForgetLookups();
  engine_.OnComponentAttached(added);
}

void SceneObject::OnParentChanged() {
  Transform* parent = transform_.Parent();
  // A child always follows its parent's scene; an object detached to the root keeps the one it
  // has.
  if (parent && parent->Owner().scene_ != scene_) engine_.MoveToScene(*this, parent->Owner().scene_);
  RefreshActiveInHierarchy();
}

void SceneObject::RefreshActiveInHierarchy() {
  UpdateActiveInHierarchy();
  NotifyActiveInHierarchy();
}

void SceneObject::UpdateActiveInHierarchy() {
  const Transform* parent = transform_.Parent();
  const bool active = activeSelf_ && (!parent || parent->Owner().activeInHierarchy_);
  // Children depend on this flag and their own, so an unchanged flag leaves the subtree as it is.
  if (active == activeInHierarchy_) return;
  activeInHierarchy_ = active;
  for (std::size_t i = 0; i < transform_.ChildCount(); ++i) transform_.Child(i).Owner().UpdateActiveInHierarchy();
}

void SceneObject::NotifyActiveInHierarchy() {
  // A step run by an earlier notice may have changed the flag again and been told of it already.
  if (activeInHierarchy_ == notifiedActiveInHierarchy_) return;
  // Recorded before the call, so a nested refresh compares against the state now being reported.
  notifiedActiveInHierarchy_ = activeInHierarchy_;
  if (constructed_) engine_.OnActiveInHierarchyChanged(*this);
  for (std::size_t i = 0; i < transform_.ChildCount(); ++i) transform_.Child(i).Owner().NotifyActiveInHierarchy();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (Transform* child : transform_.Children()) {
    // Inactive children are searched too, and a child's descendants come before its next sibling.
    if (child->Owner().name_ == name) return &child->Owner();
    if (SceneObject* found = child->Owner().FindChild(name)) return found;
  }
  return nullptr;
}

}  // namespace engine

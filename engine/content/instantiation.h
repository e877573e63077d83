#pragma once

#include <cstddef>
#include <vector>

#include "engine/content/description.h"
#include "engine/content/parse_context.h"
#include "engine/scene/object.h"

namespace engine {
class Engine;
class Scene;
class Transform;
}  // namespace engine

namespace engine::content {

// Makes the objects of a description one at a time, so that a caller may spread them over frames, then writes
// their fields and listeners once every object exists, so that references reach objects made later.
class Instantiation {
 public:
  // Roots go under `parent` (null: scene roots). With `holdRootsInactive` the roots stay inactive until
  // ActivateRoots, so that nothing wakes while the hierarchy is incomplete; otherwise the caller holds an
  // Engine::ConstructionScope. The description must outlive the instantiation.
  Instantiation(Engine& engine, Scene& scene, const HierarchyDescription& description, Transform* parent,
                bool holdRootsInactive);

  std::size_t Created() const { return objects_.size(); }
  std::size_t Total() const { return description_.objects.size(); }
  bool AllCreated() const { return Created() == Total(); }

  // Makes the next object with its components; false when its parent has been destroyed meanwhile.
  bool CreateNext();
  // Writes every field and listener; objects destroyed meanwhile are skipped.
  void ApplyFields();
  // Activates the roots that are authored active.
  void ActivateRoots();

  SceneObject* ObjectAt(std::size_t index) const;
  Component* ComponentAt(std::size_t object, std::size_t component) const;

 private:
  Engine& engine_;
  Scene& scene_;
  const HierarchyDescription& description_;
  Transform* parent_;
  Ref<SceneObject> parentOwner_;
  bool holdRootsInactive_;
  std::vector<Ref<SceneObject>> objects_;
  std::vector<std::vector<Ref<Component>>> components_;
};

}  // namespace engine::content

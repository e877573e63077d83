#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/physics/collider_shape.h"
#include "engine/physics/collision_world.h"
#include "engine/scene/component.h"

namespace engine {

class Physics;

// A shape on its object that physics queries see wherever the object is at the moment of the query.
// It takes part while it is enabled and its object is active in the hierarchy, on its object's layer.
// It joins the current Physics when enabled.
class Collider : public Component {
 public:
  ~Collider() override;

  // Offset of the shape in the object's local space.
  glm::vec3 Center() const { return center_; }
  void SetCenter(glm::vec3 center);

 protected:
  Collider() = default;

  // The shape in the object's local space.
  virtual ColliderShapeDesc Shape() const = 0;
  // Shape setters call this so that a collider taking part is reshaped at once.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;

  glm::vec3 center_{0.0f};
  // Set while the collider takes part.
  Physics* physics_ = nullptr;
  ColliderId id_ = kNoCollider;
  std::size_t slot_ = 0;
  // What the world last saw of the object, to sync only what changed.
  std::uint64_t syncedStamp_ = 0;
  int syncedLayer_ = 0;
};

}  // namespace engine

/*
 * Supplies a box of a given full size, one unit per side by default, and reports size changes so
 * that a registered collider is reshaped.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  // Full size in the object's local space.
  glm::vec3 Size() const { return size_; }
  void SetSize(glm::vec3 size) {
    size_ = size;
    ShapeChanged();
  }

 protected:
  ColliderShapeDesc Shape() const override {
    return {.shape = ColliderShape::Box, .center = Center(), .size = size_};
  }

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine

#pragma once

#include "engine/physics/collider.h"

namespace engine {

// The radius scales with the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }

 protected:
  ColliderShapeDesc Shape() const override {
    return {.shape = ColliderShape::Sphere, .center = Center(), .radius = radius_};
  }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine

#pragma once

#include "engine/physics/collider.h"

namespace engine {

// The height (caps included) runs along the direction axis and scales with it; the radius scales with
// the larger of the other two axes.
class CapsuleCollider final : public Collider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };

  float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  float Height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  Axis Direction() const { return direction_; }
  void SetDirection(Axis direction) {
    direction_ = direction;
    ShapeChanged();
  }

 protected:
  ColliderShapeDesc Shape() const override {
    return {.shape = ColliderShape::Capsule, .center = Center(), .radius = radius_, .height = height_,
            .direction = direction_};
  }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Y;
};

}  // namespace engine

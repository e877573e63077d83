#include "engine/physics/collider.h"

#include "engine/physics/physics.h"

namespace engine {

Collider::~Collider() {
  // Normally OnDisable has already left; this covers a collider torn down outside the lifecycle.
  if (physics_ != nullptr) physics_->Unregister(*this);
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (physics_ != nullptr) physics_->Reshape(*this);
}

void Collider::OnEnable() { Physics::Current().Register(*this); }

void Collider::OnDisable() {
  if (physics_ != nullptr) physics_->Unregister(*this);
}

}  // namespace engine

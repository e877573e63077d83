/*
 * Binds the names used in content to the collider components, their properties and the capsule's
 * axis values.
 */
#include "engine/physics/physics_registration.h"

#include "engine/content/registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterColliders(content::Registry& registry) {
  registry.Enum<CapsuleCollider::Axis>(
      "CapsuleAxis", {{"X", CapsuleCollider::X}, {"Y", CapsuleCollider::Y}, {"Z", CapsuleCollider::Z}});
  // Properties are bound to setters, not fields, so a value from content takes the same path as
  // one set in code; for the sphere's radius that includes ShapeChanged.
  registry.Component<BoxCollider>("BoxCollider")
      .Property("center", &BoxCollider::SetCenter)
      .Property("size", &BoxCollider::SetSize);
  registry.Component<SphereCollider>("SphereCollider")
      .Property("center", &SphereCollider::SetCenter)
      .Property("radius", &SphereCollider::SetRadius);
  registry.Component<CapsuleCollider>("CapsuleCollider")
      .Property("center", &CapsuleCollider::SetCenter)
      .Property("radius", &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::SetDirection);
}

}  // namespace engine

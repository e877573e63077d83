#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collider_shape.h"

namespace engine {

using ColliderId = std::uint32_t;  // 0 = none; ids are never reused
inline constexpr ColliderId kNoCollider = 0;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  ColliderId collider = kNoCollider;
};

// Collision queries over box, sphere and capsule colliders; no dynamics. Bullet's dynamic AABB tree
// finds the candidates and each candidate is then tested exactly: Bullet's own narrow phase rounds
// box edges by its collision margin and, with no margin, misses some overlaps outright. Main thread
// only: queries reuse scratch memory so that they allocate nothing once warm.
class CollisionWorld {
 public:
  CollisionWorld();
  ~CollisionWorld();
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  // A new collider at the origin, unrotated, unscaled and enabled. Throws std::out_of_range for
  // a layer outside 0..31 or a capsule direction outside 0..2.
  ColliderId Add(const ColliderShapeDesc& shape, int layer);
  // Calls with an unknown or removed id do nothing.
  void Remove(ColliderId id);
  void SetShape(ColliderId id, const ColliderShapeDesc& shape);
  // A pose that is not finite takes the collider out of every query until a finite one is set.
  void SetPose(ColliderId id, glm::vec3 position, glm::quat rotation, glm::vec3 lossyScale);
  void SetEnabled(ColliderId id, bool enabled);
  void SetLayer(ColliderId id, int layer);

  // Closest hit along the ray within maxDistance (INFINITY allowed) on the layers of layerMask.
  // The direction need not be unit length; a zero or non-finite one hits nothing. A collider that
  // contains the origin is not hit. Ties go to the lower id. `out` is zeroed when nothing is hit.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
               RaycastHit& out) const;

  // Colliders on the layers of layerMask that overlap (or touch) the oriented box. Writes the
  // lowest ids, ascending, up to out.size() of them, and returns how many it wrote.
  int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, std::uint32_t layerMask,
                 std::span<ColliderId> out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

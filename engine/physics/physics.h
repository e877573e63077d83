#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/collision_world.h"
#include "engine/scene/object.h"

namespace engine {

struct PhysicsHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Ref<Collider> collider;
};

// The scene's collision queries over its Collider components. Before each query it brings the world up
// to date with the colliders whose object moved, turned, rescaled or changed layer since the last one,
// so a query sees every collider where its object is at that moment. The latest Physics made is the
// current one, which colliders join when enabled. Main thread only.
class Physics {
 public:
  Physics();
  ~Physics();
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // Throws std::logic_error when there is none.
  static Physics& Current();

  // Same rules as CollisionWorld::Raycast; `hit` is zeroed (no collider) when nothing is hit.
  bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask, PhysicsHit& hit);

  // Writes up to results.size() colliders, those that joined earliest first, and returns how many;
  // entries after them are left as they were. Allocates nothing once warm for a given buffer size.
  int OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, std::uint32_t layerMask,
                 std::span<Ref<Collider>> results);

 private:
  friend class Collider;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Reshape(Collider& collider);
  void Sync(Collider& collider);
  void SyncChanged();

  CollisionWorld world_;
  std::vector<Collider*> colliders_;  // taking part; each knows its slot
  std::unordered_map<ColliderId, Collider*> byId_;
  std::vector<ColliderId> overlapIds_;
  // What the last scan of the colliders saw; see SyncChanged.
  std::uint64_t seenStamp_ = ~std::uint64_t{0};
  std::uint64_t seenLayerChanges_ = ~std::uint64_t{0};
};

}  // namespace engine

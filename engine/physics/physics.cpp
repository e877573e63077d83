/*
 * Keeps a collision world in step with the scene's colliders and answers queries in terms of those
 * colliders. A collider joins through Register, which gives it an id, a slot in the list and its
 * first pose. Both queries run SyncChanged first, then ask the world, then turn the ids it returns
 * into colliders through byId_. List, map and world must therefore change together, or a returned
 * id would make at() throw.
 */
#include "engine/physics/physics.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

Physics* current = nullptr;

}  // namespace

Physics::Physics() { current = this; }

Physics::~Physics() {
  // Colliders may outlive this object, so each is detached here; Register skips a collider whose
  // physics_ is still set.
  for (Collider* collider : colliders_) {
    collider->physics_ = nullptr;
    collider->id_ = kNoCollider;
  }
  // A newer Physics may have become current since; it then stays current.
  if (current == this) current = nullptr;
}

Physics& Physics::Current() {
  if (current == nullptr) throw std::logic_error("no physics world: colliders and queries need one");
  return *current;
}


void Physics::Register(Collider& collider) {
  if (collider.physics_ != nullptr) return;
  collider.id_ = world_.Add(collider.Shape(), collider.Owner().Layer());
  collider.physics_ = this;
  collider.slot_ = colliders_.size();
  colliders_.push_back(&collider);
  byId_.emplace(collider.id_, &collider);
  Sync(collider);
}

void Physics::Unregister(Collider& collider) {
  world_.Remove(collider.id_);
  byId_.erase(collider.id_);
  // The last collider fills the gap, so nothing is shifted: removing B from A, B, C leaves A, C
  // with C now at slot 1. List order is therefore not join order.
  Collider* last = colliders_.back();
  colliders_[collider.slot_] = last;
  last->slot_ = collider.slot_;
  colliders_.pop_back();
  collider.physics_ = nullptr;
  collider.id_ = kNoCollider;
}

void Physics::Reshape(Collider& collider) { world_.SetShape(collider.id_, collider.Shape()); }

void Physics::Sync(Collider& collider) {
  const Transform& transform = collider.GetTransform();
  world_.SetPose(collider.id_, transform.Position(), transform.Rotation(), transform.LossyScale());
  collider.syncedStamp_ = transform.WorldStamp();
  collider.syncedLayer_ = collider.Owner().Layer();
  world_.SetLayer(collider.id_, collider.syncedLayer_);
}

void Physics::SyncChanged() {
  // Queries come many per frame; while nothing moved or changed layer there is nothing to look at.
  const std::uint64_t stamp = Transform::LatestWorldStamp();
  const std::uint64_t layerChanges = SceneObject::LayerChangeCount();
  // A collider registered since the last scan is not missed by this early return, because Register
  // syncs it itself.
  if (stamp == seenStamp_ && layerChanges == seenLayerChanges_) return;
  seenStamp_ = stamp;
  seenLayerChanges_ = layerChanges;
  for (Collider* collider : colliders_) {
    if (collider->GetTransform().WorldStamp() != collider->syncedStamp_ ||
        collider->Owner().Layer() != collider->syncedLayer_) {
      Sync(*collider);
    }
  }
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                      PhysicsHit& hit) {
  SyncChanged();
  RaycastHit found;
  const bool any = world_.Raycast(origin, direction, maxDistance, layerMask, found);
  hit = any ? PhysicsHit{found.point, found.normal, found.distance, Ref<Collider>(byId_.at(found.collider))}
            : PhysicsHit{};
  return any;
}

int Physics::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, std::uint32_t layerMask,
                        std::span<Ref<Collider>> results) {
  SyncChanged();
  // The buffer only grows and may be longer than results, so the span handed on is cut to
  // results.size().
  if (overlapIds_.size() < results.size()) overlapIds_.resize(results.size());
  const int count = world_.OverlapBox(center, halfExtents, rotation, layerMask,
                                      std::span<ColliderId>(overlapIds_.data(), results.size()));
  for (int i = 0; i < count; ++i) results[i] = Ref<Collider>(byId_.at(overlapIds_[i]));
  return count;
}

}  // namespace engine

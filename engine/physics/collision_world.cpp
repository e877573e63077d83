/*
 * Stores colliders by id and answers ray and box queries in two stages. A Bullet bounding-volume
 * tree first culls by padded bounds; then a collector filters each remaining leaf by layer and
 * runs the exact shape test. Changes to a collider's shape, pose or enabled state go through
 * Impl::Place, which recomputes the world shape and keeps the tree in step. Where results could
 * depend on the order of the tree walk, collider ids decide, so the answers do not.
 */
#include "engine/physics/collision_world.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/box_overlap.h"
#include "engine/physics/ray_intersection.h"
#include "engine/physics/world_shape.h"

namespace engine {
namespace {

// `desc` and `pose` are what callers set; `shape` is derived from them in Place and is what the
// queries read. The leaf's data pointer leads back to this entry.
struct ColliderEntry {
  ColliderId id = kNoCollider;
  ColliderShapeDesc desc;
  std::uint32_t layerBit = 1;
  bool enabled = true;
  ColliderPose pose;
  WorldShape shape;
  btDbvtNode* leaf = nullptr;  // in the tree while enabled with a finite pose
};

bool IsFinite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float LargestAbs(glm::vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

std::uint32_t LayerBit(int layer) {
  // The range check comes before the shift, which is undefined for negative counts or counts above
  // 31. Layer 3 gives the bit value 8.
  if (layer < 0 || layer > 31) throw std::out_of_range("collider layer " + std::to_string(layer) + " is outside 0..31");
  return 1u << layer;
}

void CheckShape(const ColliderShapeDesc& desc) {
  if (desc.shape == ColliderShape::Capsule && (desc.direction < 0 || desc.direction > 2)) {
    throw std::out_of_range("capsule direction " + std::to_string(desc.direction) + " is outside 0..2");
  }
}

btVector3 ToBullet(glm::vec3 v) { return {v.x, v.y, v.z}; }

// The tree only culls; padding its boxes keeps rounding in the bounds from culling a shape whose
// surface the exact tests would still reach.
btDbvtVolume PaddedVolume(const Bounds& bounds) {
  // Float rounding grows with the size of the coordinates, so the padding does too: bounds
  // reaching 99 are padded by 0.01.
  const glm::vec3 padding{1e-4f * (1.0f + std::max(LargestAbs(bounds.min), LargestAbs(bounds.max)))};
  return btDbvtVolume::FromMM(ToBullet(bounds.min - padding), ToBullet(bounds.max + padding));
}

std::optional<glm::vec3> UnitDirection(glm::vec3 direction) {
  if (!IsFinite(direction)) return std::nullopt;
  // Scaling first keeps very long or very short vectors from overflowing or vanishing.
  const float largest = LargestAbs(direction);
  if (largest == 0.0f) return std::nullopt;
  // For (3e30, 4e30, 0) the squares would overflow a float; scaled to (0.75, 1, 0) the length is
  // 1.25 and the result (0.6, 0.8, 0).
  const glm::vec3 scaled = direction / largest;
  return scaled / std::sqrt(glm::dot(scaled, scaled));
}

// Tests every leaf the walk hands over and keeps the nearest hit. The walk does not go by
// distance, so the first hit is not necessarily the closest.
class ClosestRayHit : public btDbvt::ICollide {
 public:
  using btDbvt::ICollide::Process;

  ClosestRayHit(const Ray& ray, float maxDistance, std::uint32_t layerMask)
      : ray_(ray), maxDistance_(maxDistance), layerMask_(layerMask) {}

  void Process(const btDbvtNode* leaf) override {
    const auto& entry = *static_cast<const ColliderEntry*>(leaf->data);
    if ((entry.layerBit & layerMask_) == 0) return;
    const std::optional<SurfaceHit> hit = IntersectRay(entry.shape, ray_);
    if (!hit || hit->distance > maxDistance_) return;
    // At equal distance the lower id wins, which makes the result independent of the tree's
    // layout.
    if (best_.collider != kNoCollider &&
        (hit->distance > best_.distance || (hit->distance == best_.distance && entry.id > best_.collider))) {
      return;
    }
    best_ = {ray_.origin + ray_.direction * hit->distance, hit->normal, hit->distance, entry.id};
  }

  const RaycastHit& Best() const { return best_; }

 private:
  Ray ray_;
  float maxDistance_;
  std::uint32_t layerMask_;
  RaycastHit best_;
};

// Keeps the lowest ids seen, ascending, in the caller's buffer: no memory of its own.
class LowestOverlappingIds : public btDbvt::ICollide {
 public:
  using btDbvt::ICollide::Process;

  LowestOverlappingIds(const OrientedBox& box, std::uint32_t layerMask, std::span<ColliderId> out)
      : box_(box), layerMask_(layerMask), out_(out) {}

  void Process(const btDbvtNode* leaf) override {
    const auto& entry = *static_cast<const ColliderEntry*>(leaf->data);
    if ((entry.layerBit & layerMask_) == 0) return;
    // With a full buffer, an id above the highest kept one could not enter, so the costlier exact
    // test is skipped. The index is valid because OverlapBox returns early for an empty buffer.
    if (count_ == out_.size() && entry.id > out_[count_ - 1]) return;
    if (!Overlaps(box_, entry.shape)) return;
    Keep(entry.id);
  }

  int Count() const { return static_cast<int>(count_); }

 private:
  void Keep(ColliderId id) {
    const auto begin = out_.begin();
    const auto end = begin + static_cast<std::ptrdiff_t>(count_);
    // With room for three and 2, 5, 9 kept, id 4 belongs before 5; 5 moves over 9 and the buffer
    // becomes 2, 4, 5.
    const auto at = std::upper_bound(begin, end, id);
    if (count_ < out_.size()) {
      std::move_backward(at, end, end + 1);
      ++count_;
    } else {
      std::move_backward(at, end - 1, end);  // the highest id drops out
    }
    *at = id;
  }

  OrientedBox box_;
  std::uint32_t layerMask_;
  std::span<ColliderId> out_;
  std::size_t count_ = 0;
};

}  // namespace

struct CollisionWorld::Impl {
  std::unordered_map<ColliderId, ColliderEntry> colliders;  // node based: entry addresses stay put
  btDbvt tree;
  // Traversal stacks kept between queries, so that warm queries allocate nothing.
  btNodeStack rayStack;
  // Const queries write to these stacks too, so two queries on one world must not run at the same
  // time.
  btNodeStack overlapStack;
  ColliderId nextId = 1;

  ColliderEntry* Find(ColliderId id) {
    const auto found = colliders.find(id);
    return found == colliders.end() ? nullptr : &found->second;
  }

  // Must run after each change to the description, pose or enabled flag, or queries would see the
  // old shape.
  void Place(ColliderEntry& entry) {
    entry.shape = PlaceShape(entry.desc, entry.pose);
    const Bounds bounds = WorldBounds(entry.shape);
    // Infinite or NaN bounds would spoil the tree's comparisons, so such a collider leaves the
    // tree; a later finite pose inserts it again.
    if (!entry.enabled || !IsFinite(bounds.min) || !IsFinite(bounds.max)) {
      if (entry.leaf != nullptr) tree.remove(entry.leaf);
      entry.leaf = nullptr;
      return;
    }
    btDbvtVolume volume = PaddedVolume(bounds);
    if (entry.leaf != nullptr) {
      tree.update(entry.leaf, volume);
    } else {
      entry.leaf = tree.insert(volume, &entry);
    }
  }
};

CollisionWorld::CollisionWorld() : impl_(std::make_unique<Impl>()) {}

// Defined here because Impl must be a complete type where the unique_ptr deletes it.
CollisionWorld::~CollisionWorld() = default;

ColliderId CollisionWorld::Add(const ColliderShapeDesc& shape, int layer) {
  // Both checks can throw, so they run before an id is used up or an entry is created.
  CheckShape(shape);
  const std::uint32_t layerBit = LayerBit(layer);
  const ColliderId id = impl_->nextId++;
  ColliderEntry& entry = impl_->colliders[id];
  entry.id = id;
  entry.desc = shape;
  entry.layerBit = layerBit;
  impl_->Place(entry);
  return id;
}

void CollisionWorld::Remove(ColliderId id) {
  const auto found = impl_->colliders.find(id);
  if (found == impl_->colliders.end()) return;
  // The leaf goes first, since it points at the entry about to be erased.
  if (found->second.leaf != nullptr) impl_->tree.remove(found->second.leaf);
  impl_->colliders.erase(found);
}

void CollisionWorld::SetShape(ColliderId id, const ColliderShapeDesc& shape) {
  CheckShape(shape);
  if (ColliderEntry* entry = impl_->Find(id)) {
    entry->desc = shape;
    impl_->Place(*entry);
  }
}

void CollisionWorld::SetPose(ColliderId id, glm::vec3 position, glm::quat rotation, glm::vec3 lossyScale) {
  if (ColliderEntry* entry = impl_->Find(id)) {
    entry->pose = {position, rotation, lossyScale};
    impl_->Place(*entry);
  }
}

void CollisionWorld::SetEnabled(ColliderId id, bool enabled) {
  ColliderEntry* entry = impl_->Find(id);
  if (entry == nullptr || entry->enabled == enabled) return;
  entry->enabled = enabled;
  impl_->Place(*entry);
}

void CollisionWorld::SetLayer(ColliderId id, int layer) {
  const std::uint32_t layerBit = LayerBit(layer);
  // The tree knows nothing of layers; collectors read the bit at query time, so no new placement
  // is needed.
  if (ColliderEntry* entry = impl_->Find(id)) entry->layerBit = layerBit;
}

bool CollisionWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                             RaycastHit& out) const {
  out = RaycastHit{};
  const std::optional<glm::vec3> unit = UnitDirection(direction);
  // Written as a negated comparison so that a NaN distance is rejected along with negative ones.
  if (!unit || !IsFinite(origin) || !(maxDistance >= 0.0f) || impl_->tree.empty()) return false;

  // The tree walk compares each box's entry distance with maxDistance and never forms an end
  // point, so an unbounded ray (maxDistance = INFINITY) needs no clamping to a finite length.
  btVector3 inverse;
  unsigned int signs[3];
  for (int axis = 0; axis < 3; ++axis) {
    const float component = (*unit)[axis];
    // Bullet's convention for an axis the ray does not move along; the boxes' padding absorbs
    // the difference for components too small to invert.
    inverse[axis] = std::abs(component) < 1e-30f ? BT_LARGE_FLOAT : 1.0f / component;
    // The sign tells the walk which side of a box the ray enters first. Straight down, (0, -1, 0),
    // gives signs 0, 1, 0.
    signs[axis] = inverse[axis] < 0.0f ? 1 : 0;
  }
  const btVector3 from = ToBullet(origin);
  const btVector3 noExtent(0.0f, 0.0f, 0.0f);
  ClosestRayHit collector(Ray{origin, *unit}, maxDistance, layerMask);
  impl_->tree.rayTestInternal(impl_->tree.m_root, from, from, inverse, signs, maxDistance, noExtent, noExtent,
                              impl_->rayStack, collector);
  out = collector.Best();
  return out.collider != kNoCollider;
}

int CollisionWorld::OverlapBox(glm::vec3 center, glm::vec3 halfExtents, glm::quat rotation, std::uint32_t layerMask,
                               std::span<ColliderId> out) const {
  if (out.empty() || !IsFinite(center) || !IsFinite(halfExtents) || impl_->tree.empty()) return 0;
  // Negative half extents count by their size, and the rotation is brought to unit length because
  // the overlap test inverts it by conjugation.
  const OrientedBox box{center, glm::abs(halfExtents), glm::normalize(rotation)};
  const Bounds bounds = OrientedBoxBounds(box.center, box.rotation, box.halfExtents);
  if (!IsFinite(bounds.min) || !IsFinite(bounds.max)) return 0;

  LowestOverlappingIds collector(box, layerMask, out);
  impl_->tree.collideTVNoStackAlloc(impl_->tree.m_root, PaddedVolume(bounds), impl_->overlapStack, collector);
  return collector.Count();
}

}  // namespace engine

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/collision_world.h"

namespace engine {
namespace {

constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
const glm::quat kUnrotated{1.0f, 0.0f, 0.0f, 0.0f};
const glm::vec3 kOne{1.0f};

glm::quat Degrees(float angle, glm::vec3 axis) { return glm::angleAxis(glm::radians(angle), axis); }

ColliderShapeDesc Box(glm::vec3 size) { return {.shape = ColliderShape::Box, .size = size}; }
ColliderShapeDesc Sphere(float radius) { return {.shape = ColliderShape::Sphere, .radius = radius}; }
ColliderShapeDesc Capsule(float radius, float height, int direction) {
  return {.shape = ColliderShape::Capsule, .radius = radius, .height = height, .direction = direction};
}

std::vector<ColliderId> Overlapping(const CollisionWorld& world, glm::vec3 center, glm::vec3 halfExtents,
                                    glm::quat rotation, std::size_t capacity = 64,
                                    std::uint32_t layerMask = kAllLayers) {
  std::vector<ColliderId> buffer(capacity, kNoCollider);
  const int count = world.OverlapBox(center, halfExtents, rotation, layerMask, buffer);
  buffer.resize(static_cast<std::size_t>(count));
  return buffer;
}

// A collider against the box of half size 1 at the origin: shapes that only come close (Bullet's
// contact test reports those too) are out, touching ones are in.
struct OverlapCase {
  std::string name;
  ColliderShapeDesc shape;
  glm::vec3 position;
  glm::quat rotation;
  bool overlaps;
};

void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

class PhysicsOverlapShape : public testing::TestWithParam<OverlapCase> {};

TEST_P(PhysicsOverlapShape, MatchesTheExactGeometry) {
  const OverlapCase& c = GetParam();
  CollisionWorld world;
  const ColliderId id = world.Add(c.shape, 0);
  world.SetPose(id, c.position, c.rotation, kOne);

  const std::vector<ColliderId> found = Overlapping(world, {0, 0, 0}, kOne, kUnrotated);
  EXPECT_EQ(found, c.overlaps ? std::vector<ColliderId>{id} : std::vector<ColliderId>{});
}

const float kDiagonal = std::sqrt(2.0f);
// A thin rod along (1, -1, 0), rolled 30 degrees about itself, crossing over the box's edge at
// x = y = 1 at the given offset: only the axis across both edges tells whether they meet.
const glm::quat kRodAcrossEdge = Degrees(-45, {0, 0, 1}) * Degrees(30, {1, 0, 0});

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsOverlapShape,
    testing::Values(
        OverlapCase{"BoxInside", Box(kOne), {0.2f, 0.3f, 0}, kUnrotated, true},
        OverlapCase{"BoxJustIn", Box(glm::vec3{2.0f}), {1.99f, 0, 0}, kUnrotated, true},
        OverlapCase{"BoxTouching", Box(glm::vec3{2.0f}), {2.0f, 0, 0}, kUnrotated, true},
        OverlapCase{"BoxJustApart", Box(glm::vec3{2.0f}), {2.01f, 0, 0}, kUnrotated, false},
        OverlapCase{"TurnedBoxCornerIn", Box(glm::vec3{2.0f}), {1 + kDiagonal - 0.01f, 0, 0}, Degrees(45, {0, 0, 1}),
                    true},
        OverlapCase{"TurnedBoxCornerOut", Box(glm::vec3{2.0f}), {1 + kDiagonal + 0.01f, 0, 0},
                    Degrees(45, {0, 0, 1}), false},
        OverlapCase{"RodEdgeAcrossEdgeIn", Box({6, 0.2f, 0.2f}), {1.05f, 1.05f, 0}, kRodAcrossEdge, true},
        OverlapCase{"RodEdgeAcrossEdgeOut", Box({6, 0.2f, 0.2f}), {1.15f, 1.15f, 0}, kRodAcrossEdge, false},
        OverlapCase{"BoxContainingTheQuery", Box(glm::vec3{10.0f}), {0, 0, 0}, kUnrotated, true},
        OverlapCase{"SphereJustIn", Sphere(0.5f), {1.49f, 0, 0}, kUnrotated, true},
        OverlapCase{"SphereJustApart", Sphere(0.5f), {1.51f, 0, 0}, kUnrotated, false},
        // Beside the edge the box's bounds overlap the sphere, the box itself does not (0.3 * sqrt 2 = 0.424).
        OverlapCase{"SphereBesideEdgeApart", Sphere(0.4f), {1.3f, 1.3f, 0}, kUnrotated, false},
        OverlapCase{"SphereBesideEdgeIn", Sphere(0.45f), {1.3f, 1.3f, 0}, kUnrotated, true},
        OverlapCase{"SphereContainingTheQuery", Sphere(10), {0, 0, 0}, kUnrotated, true},
        // Long capsules whose ends lie far away: only their middle comes near the box's edges.
        OverlapCase{"CapsuleAlongEdgeApart", Capsule(0.4f, 20, 2), {1.3f, 1.3f, 0}, kUnrotated, false},
        OverlapCase{"CapsuleAlongEdgeIn", Capsule(0.45f, 20, 2), {1.3f, 1.3f, 0}, kUnrotated, true},
        OverlapCase{"CapsuleAcrossEdgeApart", Capsule(0.2f, 20, 0), {1.15f, 1.15f, 0}, Degrees(-45, {0, 0, 1}),
                    false},
        OverlapCase{"CapsuleAcrossEdgeIn", Capsule(0.22f, 20, 0), {1.15f, 1.15f, 0}, Degrees(-45, {0, 0, 1}), true},
        OverlapCase{"CapsuleThroughTheBox", Capsule(0.1f, 20, 0), {0, 0.5f, 0}, kUnrotated, true},
        OverlapCase{"CapsuleCapJustIn", Capsule(0.5f, 3, 1), {0, 2.49f, 0}, kUnrotated, true},
        OverlapCase{"CapsuleCapJustApart", Capsule(0.5f, 3, 1), {0, 2.51f, 0}, kUnrotated, false}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

TEST(PhysicsOverlap, QueryBoxIsTurnedAndScaled) {
  CollisionWorld world;
  const ColliderId nearCorner = world.Add(Sphere(0.05f), 0);
  world.SetPose(nearCorner, {1.35f, 0, 0}, kUnrotated, kOne);
  const ColliderId ahead = world.Add(Sphere(0.1f), 0);
  world.SetPose(ahead, {0, 0, 2.5f}, kUnrotated, kOne);

  // The corner of the turned box reaches sqrt(2) along x.
  EXPECT_THAT(Overlapping(world, {0, 0, 0}, kOne, kUnrotated), testing::IsEmpty());
  EXPECT_THAT(Overlapping(world, {0, 0, 0}, kOne, Degrees(45, {0, 0, 1})), testing::ElementsAre(nearCorner));
  // Long along x, then turned a quarter about y: long along z.
  EXPECT_THAT(Overlapping(world, {0, 0, 0}, {3, 0.5f, 0.5f}, Degrees(90, {0, 1, 0})), testing::ElementsAre(ahead));
  // Negative half extents mean the same box.
  EXPECT_THAT(Overlapping(world, {0, 0, 0}, {-3, -0.5f, -0.5f}, Degrees(90, {0, 1, 0})),
              testing::ElementsAre(ahead));
}

TEST(PhysicsOverlap, ResultsAreTheLowestIdsInAscendingOrder) {
  CollisionWorld world;
  // Placed so that the tree's order differs from the ids' order.
  std::vector<ColliderId> ids;
  for (int i = 0; i < 12; ++i) {
    const ColliderId id = world.Add(Sphere(0.1f), 0);
    world.SetPose(id, {static_cast<float>((i * 7) % 12) * 0.15f - 0.8f, 0, 0}, kUnrotated, kOne);
    ids.push_back(id);
  }
  // A removed collider leaves a gap; a newer one gets a higher id.
  world.Remove(ids[2]);
  ids.erase(ids.begin() + 2);
  const ColliderId newest = world.Add(Sphere(0.1f), 0);
  world.SetPose(newest, {-0.9f, 0, 0}, kUnrotated, kOne);
  ids.push_back(newest);

  EXPECT_EQ(Overlapping(world, {0, 0, 0}, kOne, kUnrotated), ids);
  EXPECT_EQ(Overlapping(world, {0, 0, 0}, kOne, kUnrotated, ids.size()), ids);
  EXPECT_EQ(Overlapping(world, {0, 0, 0}, kOne, kUnrotated, 4), std::vector<ColliderId>(ids.begin(), ids.begin() + 4));
  EXPECT_EQ(Overlapping(world, {0, 0, 0}, kOne, kUnrotated, 1), std::vector<ColliderId>{ids.front()});
  EXPECT_THAT(Overlapping(world, {0, 0, 0}, kOne, kUnrotated, 0), testing::IsEmpty());
}

TEST(PhysicsOverlap, LayersDisabledAndMovedCollidersAreRespected) {
  CollisionWorld world;
  const ColliderId onThree = world.Add(Sphere(0.5f), 3);
  const ColliderId onFive = world.Add(Sphere(0.5f), 5);
  const ColliderId disabled = world.Add(Sphere(0.5f), 3);
  world.SetEnabled(disabled, false);
  const ColliderId movedAway = world.Add(Sphere(0.5f), 3);
  world.SetPose(movedAway, {10, 0, 0}, kUnrotated, kOne);

  EXPECT_THAT(Overlapping(world, {0, 0, 0}, kOne, kUnrotated), testing::ElementsAre(onThree, onFive));
  EXPECT_THAT(Overlapping(world, {0, 0, 0}, kOne, kUnrotated, 64, 1u << 3), testing::ElementsAre(onThree));
  EXPECT_THAT(Overlapping(world, {0, 0, 0}, kOne, kUnrotated, 64, 1u << 4), testing::IsEmpty());
  EXPECT_THAT(Overlapping(world, {10, 0, 0}, kOne, kUnrotated), testing::ElementsAre(movedAway));

  world.SetEnabled(disabled, true);
  world.SetPose(onThree, {10, 0, 0}, kUnrotated, kOne);
  EXPECT_THAT(Overlapping(world, {0, 0, 0}, kOne, kUnrotated), testing::ElementsAre(onFive, disabled));
}

}  // namespace
}  // namespace engine

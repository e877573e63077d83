/*
 * Casts rays at boxes, spheres and capsules in a collision world and checks which collider is hit,
 * how far away, at which point and with which normal. Two table-driven suites build a fresh world
 * for each case: one covers the surface each shape reports, the other rays that pass a hair inside
 * or outside a box edge. The remaining tests share a fixture whose cast helper also checks that
 * the returned flag agrees with the hit record, and they change layers, poses, shapes and enabled
 * state between casts. Distances are world units along the normalised direction, whatever length
 * the caller's direction has.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/physics/collision_world.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// The glm constructor takes w first, so this is the identity rotation.
const glm::quat kUnrotated{1.0f, 0.0f, 0.0f, 0.0f};

glm::quat Degrees(float angle, glm::vec3 axis) { return glm::angleAxis(glm::radians(angle), axis); }

ColliderShapeDesc Box(glm::vec3 size) { return {.shape = ColliderShape::Box, .size = size}; }
ColliderShapeDesc Sphere(float radius) { return {.shape = ColliderShape::Sphere, .radius = radius}; }
// The height counts both caps: radius 0.5 and height 3 leave an axis segment from -1 to 1 with a
// half sphere on each end. The direction picks the long axis, 0 for x, 1 for y and 2 for z.
ColliderShapeDesc Capsule(float radius, float height, int direction) {
  return {.shape = ColliderShape::Capsule, .radius = radius, .height = height, .direction = direction};
}

// Add takes only shape and layer, so the pose has to follow in a second call.
ColliderId AddAt(CollisionWorld& world, const ColliderShapeDesc& shape, glm::vec3 position,
                 glm::quat rotation = kUnrotated, glm::vec3 scale = glm::vec3{1.0f}, int layer = 0) {
  const ColliderId id = world.Add(shape, layer);
  world.SetPose(id, position, rotation, scale);
  return id;
}

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct SurfaceCase {
  std::string name;
  ColliderShapeDesc shape;
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  glm::vec3 origin;
  glm::vec3 direction;
  // Measured along the unit direction: BoxFrontFace passes {0, 0, 5} and still expects 9, not 9 /
  // 5.
  float distance;
  glm::vec3 normal;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case by its
// name instead of its raw bytes.
void PrintTo(const SurfaceCase& c, std::ostream* out) { *out << c.name; }

class PhysicsRaycastSurface : public testing::TestWithParam<SurfaceCase> {};

TEST_P(PhysicsRaycastSurface, ReportsDistanceNormalAndPoint) {
  const SurfaceCase& c = GetParam();
  CollisionWorld world;
  const ColliderId id = AddAt(world, c.shape, c.position, c.rotation, c.scale);

  RaycastHit hit;
  // A miss ends the case here, since the checks below would compare fields that describe no hit.
  ASSERT_TRUE(world.Raycast(c.origin, c.direction, kUnbounded, kAllLayers, hit));
  EXPECT_EQ(hit.collider, id);
  EXPECT_NEAR(hit.distance, c.distance, kTolerance);
  ExpectNear(hit.normal, c.normal);
  // The table needs no column for the point, as it follows from the ray. For BoxHitAtAnAngle, {-4,
  // 0, 5} plus 4 * sqrt(2) along the unit diagonal gives {0, 0, 9}, the middle of the front face.
  ExpectNear(hit.point, c.origin + glm::normalize(c.direction) * c.distance);
}

const glm::vec3 kOne{1.0f};
const glm::vec3 kForward{0.0f, 0.0f, 1.0f};

INSTANTIATE_TEST_SUITE_P(
    Shapes, PhysicsRaycastSurface,
    testing::Values(
        SurfaceCase{"BoxFrontFace", Box(glm::vec3{2.0f}), {0, 0, 10}, kUnrotated, kOne, {0, 0, 0}, {0, 0, 5}, 9.0f,
                    {0, 0, -1}},
        SurfaceCase{"BoxTopFaceFromAbove", Box(glm::vec3{2.0f}), {3, 0, 10}, kUnrotated, kOne, {3.5f, 5, 10.5f},
                    {0, -1, 0}, 4.0f, {0, 1, 0}},
        // Turned a quarter about y, the long x side runs along z.
        SurfaceCase{"TurnedBox", Box({4, 2, 1}), {0, 0, 10}, Degrees(90, {0, 1, 0}), kOne, {0, 0, 0}, kForward, 8.0f,
                    {0, 0, -1}},
        SurfaceCase{"BoxHitAtAnAngle", Box(glm::vec3{2.0f}), {0, 0, 10}, kUnrotated, kOne, {-4, 0, 5}, {1, 0, 1},
                    4.0f * std::sqrt(2.0f), {0, 0, -1}},
        SurfaceCase{"SphereCentre", Sphere(1), {0, 0, 10}, kUnrotated, kOne, {0, 0, 0}, kForward, 9.0f, {0, 0, -1}},
        SurfaceCase{"SphereOffCentre", Sphere(1), {0, 0, 10}, kUnrotated, kOne, {0, 0.6f, 0}, kForward, 9.2f,
                    {0, 0.6f, -0.8f}},
        SurfaceCase{"CapsuleSide", Capsule(0.5f, 3, 1), {0, 0, 10}, kUnrotated, kOne, {0, 0, 0}, kForward, 9.5f,
                    {0, 0, -1}},
        SurfaceCase{"CapsuleUpperCap", Capsule(0.5f, 3, 1), {0, 0, 10}, kUnrotated, kOne, {0, 1.3f, 0}, kForward, 9.6f,
                    {0, 0.6f, -0.8f}},
        SurfaceCase{"CapsuleAlongZEndOn", Capsule(0.5f, 3, 2), {0, 0, 10}, kUnrotated, kOne, {0, 0, 0}, kForward,
                    8.5f, {0, 0, -1}},
        SurfaceCase{"CapsuleAlongXEndOn", Capsule(0.5f, 3, 0), {0, 0, 10}, kUnrotated, kOne, {10, 0, 10}, {-1, 0, 0},
                    8.5f, {1, 0, 0}},
        SurfaceCase{"CapsuleSideAtAnAngle", Capsule(0.5f, 10, 1), {0, 0, 10}, kUnrotated, kOne, {0, -3, 0},
                    {0, 0.3f, 1}, 9.5f * std::sqrt(1.09f), {0, 0, -1}},
        // Scale: box size x (2, 4, 6); sphere radius x largest; capsule radius x largest other axis,
        // height x own axis; the centre offset is scaled and turned with the object.
        SurfaceCase{"ScaledBox", Box(kOne), {0, 0, 20}, kUnrotated, {2, 4, 6}, {0.9f, 1.9f, 0}, kForward, 17.0f,
                    {0, 0, -1}},
        SurfaceCase{"MirroredBox", Box(kOne), {0, 0, 20}, kUnrotated, glm::vec3{-2.0f}, {0, 0, 0}, kForward, 19.0f,
                    {0, 0, -1}},
        SurfaceCase{"ScaledSphere", Sphere(0.5f), {0, 0, 20}, kUnrotated, {1, 3, 2}, {0, 0, 0}, kForward, 18.5f,
                    {0, 0, -1}},
        SurfaceCase{"ScaledCapsuleCap", Capsule(0.5f, 2, 1), {0, 0, 20}, kUnrotated, {2, 3, 1}, {0, 2.5f, 0}, kForward,
                    20.0f - std::sqrt(0.75f), {0, 0.5f, -std::sqrt(0.75f)}},
        SurfaceCase{"OffsetCentreScaledAndTurned",
                    {.shape = ColliderShape::Sphere, .center = {0, 0, 1}, .radius = 0.5f}, {0, 0, 20},
                    Degrees(90, {0, 1, 0}), glm::vec3{2.0f}, {2, 0, 0}, kForward, 19.0f, {0, 0, -1}}),
    [](const testing::TestParamInfo<SurfaceCase>& info) { return info.param.name; });

// Bullet's default ray test reports hits beside box edges and distances off by up to a unit there.
struct EdgeCase {
  std::string name;
  glm::quat rotation;
  glm::vec3 origin;
  bool hits;
  // Read only where a hit is expected; the zeros in the missing cases are filler.
  float distance;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class PhysicsRaycastBoxEdge : public testing::TestWithParam<EdgeCase> {};

TEST_P(PhysicsRaycastBoxEdge, HitsJustInsideAndMissesJustOutside) {
  const EdgeCase& c = GetParam();
  CollisionWorld world;
  // The unturned box spans -1 to 1 in x and y and 9 to 11 in z, so an origin at x = 0.999 is a
  // thousandth inside its side and one at 1.001 a thousandth outside.
  AddAt(world, Box(glm::vec3{2.0f}), {0, 0, 10}, c.rotation);

  RaycastHit hit;
  ASSERT_EQ(world.Raycast(c.origin, kForward, kUnbounded, kAllLayers, hit), c.hits);
  if (c.hits) {
    EXPECT_NEAR(hit.distance, c.distance, kTolerance);
  }
}

// Half the diagonal of a square with side 2, about 1.4142: how far the box reaches from its centre
// once turned by 45 degrees. Hence 1.40 must hit and 1.42 must miss.
const float kDiagonal = std::sqrt(2.0f);

// The turned box's faces slope back one unit for each unit sideways from the front edge at 10 -
// 1.4142, so a ray at x = 1.40 travels 1.40 further than one at the edge and hits at about 9.986.
INSTANTIATE_TEST_SUITE_P(
    Edges, PhysicsRaycastBoxEdge,
    testing::Values(EdgeCase{"InsideRightEdge", kUnrotated, {0.999f, 0, 0}, true, 9.0f},
                    EdgeCase{"OutsideRightEdge", kUnrotated, {1.001f, 0, 0}, false, 0.0f},
                    EdgeCase{"InsideCorner", kUnrotated, {-0.999f, 0.999f, 0}, true, 9.0f},
                    EdgeCase{"OutsideCorner", kUnrotated, {-1.001f, 0.999f, 0}, false, 0.0f},
                    // Turned 45 degrees about y the box shows an edge to the ray; its side reaches sqrt(2).
                    EdgeCase{"InsideTurnedSide", Degrees(45, {0, 1, 0}), {1.40f, 0, 0}, true,
                             10.0f - kDiagonal + 1.40f},
                    EdgeCase{"OutsideTurnedSide", Degrees(45, {0, 1, 0}), {1.42f, 0, 0}, false, 0.0f},
                    EdgeCase{"TurnedFrontEdge", Degrees(45, {0, 1, 0}), {0, 0.5f, 0}, true, 10.0f - kDiagonal}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

// GoogleTest builds a new fixture for each test, so no collider carries over from one test to the
// next.
class PhysicsRaycast : public testing::Test {
 protected:
  RaycastHit Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnbounded,
                  std::uint32_t layerMask = kAllLayers) const {
    RaycastHit hit;
    const bool found = world_.Raycast(origin, direction, maxDistance, layerMask, hit);
    // Every cast through this helper checks that the two ways of telling a miss agree. It has to
    // be an EXPECT, because an ASSERT returns without a value and does not compile in a function
    // that returns one.
    EXPECT_EQ(found, hit.collider != kNoCollider);
    return hit;
  }

  CollisionWorld world_;
};

// Three spheres stand in line on the ray, so the answer is the nearest one whose layer has its bit
// in the mask.
TEST_F(PhysicsRaycast, LayerMaskChoosesWhichLayersTheRaySees) {
  const ColliderId near = AddAt(world_, Sphere(1), {0, 0, 5}, kUnrotated, kOne, 3);
  const ColliderId far = AddAt(world_, Sphere(1), {0, 0, 10}, kUnrotated, kOne, 8);
  const ColliderId farthest = AddAt(world_, Sphere(1), {0, 0, 15}, kUnrotated, kOne, 31);

  // Bit n stands for layer n, up to the top bit for layer 31. The inverted mask selects every
  // layer but the three in use and must find nothing, just like the empty mask.
  const struct {
    std::uint32_t mask;
    ColliderId expected;
  } cases[] = {
      {1u << 3, near},
      {1u << 8, far},
      {1u << 31, farthest},
      {(1u << 3) | (1u << 8), near},
      {(1u << 8) | (1u << 31), far},
      {~((1u << 3) | (1u << 8) | (1u << 31)), kNoCollider},
      {0u, kNoCollider},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cast({0, 0, 0}, kForward, kUnbounded, c.mask).collider, c.expected) << "mask " << c.mask;
  }

  world_.SetLayer(near, 8);
  EXPECT_EQ(Cast({0, 0, 0}, kForward, kUnbounded, 1u << 3).collider, kNoCollider);
  // Both the near and the far sphere are on layer 8 now, and the nearer one wins.
  EXPECT_EQ(Cast({0, 0, 0}, kForward, kUnbounded, 1u << 8).collider, near);
}

TEST_F(PhysicsRaycast, MovedAndReshapedCollidersAreHitWhereTheyNowAre) {
  const ColliderId id = AddAt(world_, Sphere(1), {0, 0, 10});
  ASSERT_EQ(Cast({0, 0, 0}, kForward).collider, id);

  // Moved five units sideways, the sphere spans x from 4 to 6 and no longer touches the ray along
  // x = 0.
  world_.SetPose(id, {5, 0, 10}, kUnrotated, kOne);
  EXPECT_EQ(Cast({0, 0, 0}, kForward).collider, kNoCollider);
  const RaycastHit moved = Cast({5, 0, 0}, kForward);
  EXPECT_EQ(moved.collider, id);
  EXPECT_NEAR(moved.distance, 9.0f, kTolerance);

  world_.SetShape(id, Sphere(2));
  // The pose is not set again after the new shape, so the collider must keep it: centre at 10,
  // radius 2, front at 8.
  EXPECT_NEAR(Cast({5, 0, 0}, kForward).distance, 8.0f, kTolerance);
}

TEST_F(PhysicsRaycast, DisabledAndRemovedCollidersTakeNoPart) {
  const ColliderId near = AddAt(world_, Sphere(1), {0, 0, 5});
  const ColliderId far = AddAt(world_, Sphere(1), {0, 0, 10});

  world_.SetEnabled(near, false);
  EXPECT_EQ(Cast({0, 0, 0}, kForward).collider, far);
  world_.SetPose(near, {0, 0, 4}, kUnrotated, kOne);  // moving while disabled keeps it out
  EXPECT_EQ(Cast({0, 0, 0}, kForward).collider, far);
  world_.SetEnabled(near, true);
  EXPECT_EQ(Cast({0, 0, 0}, kForward).collider, near);
  // The sphere's front is at 4 - 1 = 3, which shows that the pose set while it was disabled took
  // effect on enabling; the old pose would give 4.
  EXPECT_NEAR(Cast({0, 0, 0}, kForward).distance, 3.0f, kTolerance);

  world_.Remove(near);
  EXPECT_EQ(Cast({0, 0, 0}, kForward).collider, far);
  // A stale id stays harmless and is never handed out again.
  world_.Remove(near);
  // If one of these calls brought the removed sphere back, it would stand at z = 2 and hide the
  // far one from the next cast.
  world_.SetPose(near, {0, 0, 2}, kUnrotated, kOne);
  world_.SetEnabled(near, true);
  EXPECT_EQ(Cast({0, 0, 0}, kForward).collider, far);
  EXPECT_NE(AddAt(world_, Sphere(1), {0, 0, 2}), near);
}

TEST_F(PhysicsRaycast, MaximumDistanceLimitsTheRayAndUnboundedReachesFar) {
  const ColliderId box = AddAt(world_, Box(glm::vec3{2.0f}), {0, 0, 10});
  // The limit is inclusive: the front face lies at exactly 9, so a ray of length 9 reaches it and
  // one of 8.99 does not.
  EXPECT_EQ(Cast({0, 0, 0}, kForward, 9.0f).collider, box);
  EXPECT_EQ(Cast({0, 0, 0}, kForward, 8.99f).collider, kNoCollider);

  const ColliderId distant = AddAt(world_, Sphere(100), {0, 1e6f, 0});
  // Aimed along y, the ray passes the box on the z axis by.
  const RaycastHit hit = Cast({0, 0, 0}, {0, 1, 0});
  EXPECT_EQ(hit.collider, distant);
  // Near 1e6 neighbouring floats are 0.0625 apart, so the usual tolerance of 0.001 would ask for
  // more than the type can hold.
  EXPECT_NEAR(hit.distance, 1e6f - 100.0f, 0.5f);
  EXPECT_EQ(Cast({0, 0, 0}, {0, 1, 0}, 1e5f).collider, kNoCollider);
}

TEST_F(PhysicsRaycast, ColliderContainingTheOriginIsNotHit) {
  const ColliderId beyond = AddAt(world_, Sphere(0.5f), {0, 0, 20});
  for (const ColliderShapeDesc& shape : {Box(glm::vec3{4.0f}), Sphere(2), Capsule(1, 6, 2)}) {
    // Each shape surrounds the origin; the box, for one, spans z from -1.5 to 2.5. Its far side
    // must not count as a hit either, so the ray goes on to the sphere at 20.
    const ColliderId around = AddAt(world_, shape, {0, 0, 0.5f});
    EXPECT_EQ(Cast({0, 0, 0}, kForward).collider, beyond);
    // Taken out so that the next shape is tested alone.
    world_.Remove(around);
  }
  // Starting on the surface and heading in is a hit at distance zero.
  const ColliderId touching = AddAt(world_, Box(glm::vec3{2.0f}), {0, 0, 1});
  const RaycastHit hit = Cast({0, 0, 0}, kForward);
  EXPECT_EQ(hit.collider, touching);
  // A box of side 2 centred at z = 1 has its front face at z = 0, right where the ray starts.
  EXPECT_NEAR(hit.distance, 0.0f, kTolerance);
}

TEST_F(PhysicsRaycast, DirectionIsNormalisedAndDegenerateRaysHitNothing) {
  AddAt(world_, Box(glm::vec3{2.0f}), {0, 0, 10});
  // The square of 1e30 overflows a float and that of 1e-30 underflows to zero, so dividing by a
  // plainly computed length would spoil both directions. The cast must find the face at 9 all the
  // same.
  EXPECT_NEAR(Cast({0, 0, 0}, {0, 0, 1e30f}).distance, 9.0f, kTolerance);
  EXPECT_NEAR(Cast({0, 0, 0}, {0, 0, 1e-30f}).distance, 9.0f, kTolerance);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Covers a direction of length zero, NaN or infinity, an origin with a NaN, and a maximum
  // distance that is negative or NaN. An infinite maximum is valid and means no limit.
  const struct {
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
  } degenerate[] = {
      {{0, 0, 0}, {0, 0, 0}, kUnbounded},   {{0, 0, 0}, {0, 0, nan}, kUnbounded},
      {{0, 0, 0}, {0, 0, kUnbounded}, kUnbounded}, {{nan, 0, 0}, kForward, kUnbounded},
      {{0, 0, 0}, kForward, -1.0f},         {{0, 0, 0}, kForward, nan},
  };
  for (const auto& c : degenerate) {
    // Filled with values that no miss would report, so that the checks below prove the cast clears
    // the whole record instead of leaving an earlier hit in it.
    RaycastHit hit{{1, 2, 3}, {0, 1, 0}, 4.0f, 99};
    EXPECT_FALSE(world_.Raycast(c.origin, c.direction, c.maxDistance, kAllLayers, hit));
    EXPECT_EQ(hit.collider, kNoCollider);
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, glm::vec3{0.0f});
    EXPECT_EQ(hit.normal, glm::vec3{0.0f});
  }
}

TEST_F(PhysicsRaycast, NonFinitePoseTakesTheColliderOutUntilItIsFiniteAgain) {
  const ColliderId id = AddAt(world_, Sphere(1), {0, 0, 10});
  world_.SetPose(id, {0, 0, std::numeric_limits<float>::quiet_NaN()}, kUnrotated, kOne);
  EXPECT_EQ(Cast({0, 0, 0}, kForward).collider, kNoCollider);
  world_.SetPose(id, {0, 0, 10}, kUnrotated, kOne);
  // The id stays valid through the bad pose: a finite one brings the same collider back without a
  // new Add.
  EXPECT_EQ(Cast({0, 0, 0}, kForward).collider, id);
}

// Layers run from 0 to 31, one for each bit of the 32-bit mask, and capsule axes from 0 to 2. A
// collider that already exists is held to the same layer range when it changes layer.
TEST_F(PhysicsRaycast, InvalidLayerOrCapsuleAxisIsRejected) {
  EXPECT_THROW(world_.Add(Sphere(1), 32), std::out_of_range);
  EXPECT_THROW(world_.Add(Sphere(1), -1), std::out_of_range);
  EXPECT_THROW(world_.Add(Capsule(1, 3, 3), 0), std::out_of_range);
  const ColliderId id = world_.Add(Sphere(1), 0);
  EXPECT_THROW(world_.SetLayer(id, 40), std::out_of_range);
}

}  // namespace
}  // namespace engine

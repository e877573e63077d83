/*
 * Pins down the rotation conventions and the parent-child arithmetic of transforms. The
 * free-function tests turn Euler angles, quaternions and directions into one another and compare
 * the vectors they rotate. The fixture tests build a parent and a child in an engine, write world
 * or local values on one side and read the derived values on the other. Positions are in world
 * space unless the method name says local.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace {

using testing_support::EngineTest;

// Compares each component with an absolute tolerance, so a failure names the axis that is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerTest, AxesFollowTheEngineConventions) {
  // Positive y turns forward toward +x; positive x tilts forward toward -y.
  ExpectNear(engine::QuatFromEuler({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(engine::QuatFromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
  ExpectNear(engine::QuatFromEuler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0});
}

TEST(EulerTest, ZThenXThenYOrderAndReadBackInZeroTo360) {
  const glm::vec3 angles{30, 45, 60};
  // Quaternion products apply the rightmost factor first, so this turns about z, then x, then y.
  const glm::quat composed = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                             glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                             glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
  const glm::quat q = engine::QuatFromEuler(angles);
  // A quaternion and its negation are the same rotation, so the dot product of two equal unit
  // rotations may be 1 or -1; the absolute value accepts both.
  EXPECT_NEAR(std::abs(glm::dot(q, composed)), 1.0f, 1e-5f);
  ExpectNear(engine::EulerFromQuat(q), angles, 1e-3f);
  // Negative angles come back shifted by a full turn, for example -10 + 360 = 350.
  ExpectNear(engine::EulerFromQuat(engine::QuatFromEuler({-10, -20, -30})), {350, 340, 330}, 1e-3f);
  // Gimbal lock reads back as an equivalent rotation.
  const glm::quat locked = engine::QuatFromEuler({90, 30, 10});
  // With x at 90 degrees the y and z turns share one axis, so the original 30 and 10 can't be told
  // apart. The test compares the rotations, not the angles.
  const glm::quat back = engine::QuatFromEuler(engine::EulerFromQuat(locked));
  EXPECT_NEAR(std::abs(glm::dot(locked, back)), 1.0f, 1e-4f);
}

TEST(EulerTest, LookRotationPointsForwardAlongTheDirection) {
  // The direction needn't have unit length: (3, 0, 0) still rotates forward onto the unit vector
  // (1, 0, 0).
  ExpectNear(engine::LookRotation({3, 0, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
  ExpectNear(engine::LookRotation({0, 0, -2}) * glm::vec3(0, 1, 0), {0, 1, 0});
  // Looking straight along +y leaves the roll open, so only the forward axis is checked.
  ExpectNear(engine::LookRotation({0, 5, 0}) * glm::vec3(0, 0, 1), {0, 1, 0});
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, WorldValuesDeriveFromTheParentChain) {
  auto& parent = Engine().CreateObject("parent");
  auto& child = Engine().CreateObject("child", &parent.GetTransform());
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  child.GetTransform().SetLocalPosition({0, 0, 1});
  // Scale applies first, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to
  // (2, 0, 0) and moves by 10 to (12, 0, 0).
  ExpectNear(child.GetTransform().Position(), {12, 0, 0});
  ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
  // A world write is converted back through the parent: the offset (0, 0, 4) turns to (-4, 0, 0),
  // and dividing by the scale 2 gives -2.
  child.GetTransform().SetPosition({10, 0, 4});
  ExpectNear(child.GetTransform().LocalPosition(), {-2, 0, 0});  // world +z is the parent's local -x
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementOrLocalValuesAsAsked) {
  auto& parent = Engine().CreateObject("parent");
  parent.GetTransform().SetPosition({5, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 180, 0});
  auto& kept = Engine().CreateObject("kept");
  kept.GetTransform().SetPosition({1, 2, 3});
  kept.GetTransform().SetParent(&parent.GetTransform(), true);
  ExpectNear(kept.GetTransform().Position(), {1, 2, 3});
  // The offset from the parent is (-4, 2, 3); undoing the half turn about y flips x and z, giving
  // (4, 2, -3).
  ExpectNear(kept.GetTransform().LocalPosition(), {4, 2, -3});

  auto& local = Engine().CreateObject("local");
  local.GetTransform().SetPosition({1, 2, 3});
  local.GetTransform().SetParent(&parent.GetTransform(), false);
  ExpectNear(local.GetTransform().LocalPosition(), {1, 2, 3});
  // Here the local values stay and the world position moves: the half turn gives (-1, 2, -3), and
  // adding 5 to x gives (4, 2, -3).
  ExpectNear(local.GetTransform().Position(), {4, 2, -3});

  // A null parent makes the object a root again, still keeping its world position.
  kept.GetTransform().SetParent(nullptr, true);
  ExpectNear(kept.GetTransform().Position(), {1, 2, 3});
}

TEST_F(TransformTest, WorldStampChangesWhenAnAncestorMoves) {
  auto& parent = Engine().CreateObject("parent");
  auto& child = Engine().CreateObject("child", &parent.GetTransform());
  (void)child.GetTransform().Position();
  const auto before = child.GetTransform().WorldStamp();
  parent.GetTransform().SetLocalPosition({1, 0, 0});
  // Only inequality is promised: the stamp tells that the world placement may have changed, though
  // nothing was written to the child itself.
  EXPECT_NE(child.GetTransform().WorldStamp(), before);
  ExpectNear(child.GetTransform().Position(), {1, 0, 0});
}

TEST_F(TransformTest, ParentingUnderItsOwnDescendantIsRefused) {
  auto& parent = Engine().CreateObject("parent");
  auto& child = Engine().CreateObject("child", &parent.GetTransform());
  // Accepting this would close a cycle, and a walk up the parents would never reach a root. The
  // call leaves both links as they were.
  parent.GetTransform().SetParent(&child.GetTransform());
  EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
  EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
}

}  // namespace

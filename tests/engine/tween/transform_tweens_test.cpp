/*
 * Runs the transform tweens inside a real engine, where frames advance through Step and objects
 * can be destroyed while they move. Positions and rotations are driven in world space, scale and
 * the single x axis in local space, so parents are given offsets that make the two spaces differ.
 * Each tween is keyed by its transform, which is what lets one call stop all tweens of that
 * transform and no others.
 */
#include "engine/tween/transform_tweens.h"

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

class TransformTweensTest : public testing_support::EngineTest {
 protected:
  Transform& NewTransform(const char* name) { return Engine().CreateObject(name).GetTransform(); }
  Tweener& Tweens() { return Engine().Tweens(); }
};

TEST_F(TransformTweensTest, DriveWorldPositionWorldRotationAndLocalScale) {
  Transform& parent = NewTransform("parent");
  // With a parent scale of 2, a world z of 4 is a local z of 2, so a tween that drove the local
  // position would miss the expected value.
  parent.SetLocalScale(glm::vec3(2.0f));
  parent.SetPosition({10, 0, 0});
  Transform& child = NewTransform("child");
  child.SetParent(&parent, false);
  const glm::quat turned = QuatFromEuler({0, 90, 0});

  TweenPosition(Tweens(), child, {10, 0, 4}, 1.0f);
  TweenRotation(Tweens(), child, turned, 1.0f);
  TweenLocalScale(Tweens(), child, glm::vec3(3.0f), 1.0f);
  // Two frames of 0.25 make half a second: z is half of 4, and the scale is halfway from 1 to 3.
  Step(2, 0.25f);
  EXPECT_NEAR(child.Position().z, 2.0f, 1e-4f);
  EXPECT_NEAR(child.LocalScale().x, 2.0f, 1e-5f);
  Step(2, 0.25f);
  EXPECT_NEAR(child.Position().z, 4.0f, 1e-4f) << "the world position, not the local one";
  // The dot product of two unit quaternions is 1 when they are the same rotation.
  EXPECT_NEAR(glm::dot(child.Rotation(), turned), 1.0f, 1e-5f);
  EXPECT_EQ(child.LocalScale(), glm::vec3(3.0f));
}

TEST_F(TransformTweensTest, KillingOneTransformsTweensLeavesOthersAndSequencesRunning) {
  Transform& a = NewTransform("a");
  Transform& b = NewTransform("b");
  SequenceHandle sequence = Tweens().NewSequence();
  sequence.Append(TweenPosition(Tweens(), a, {0, 0, 1}, 1.0f));
  const TweenHandle other = TweenPosition(Tweens(), b, {0, 0, 1}, 1.0f);
  const TweenHandle turn = TweenRotation(Tweens(), a, QuatFromEuler({0, 90, 0}), 1.0f);
  Step(1, 0.25f);

  KillTweensOf(Tweens(), a);
  EXPECT_TRUE(turn.IsKilled());
  EXPECT_TRUE(sequence.IsKilled()) << "its only tween was killed";
  EXPECT_TRUE(other.IsActive());
  const float stoppedAt = a.Position().z;
  Step(1, 0.25f);
  EXPECT_EQ(a.Position().z, stoppedAt);
  // The tween of b kept running through both frames, 0.25 + 0.25 of a path of length 1.
  EXPECT_NEAR(b.Position().z, 0.5f, 1e-5f);
}

TEST_F(TransformTweensTest, ATweenOfADestroyedObjectEndsKilledWithoutTouchingIt) {
  SceneObject& object = Engine().CreateObject("doomed");
  // Both handles outlive the object. One tween is left to end by itself, the other is completed by
  // hand once the object is gone.
  const TweenHandle move = TweenPosition(Tweens(), object.GetTransform(), {0, 0, 1}, 1.0f);
  const TweenHandle completed = TweenLocalScale(Tweens(), object.GetTransform(), glm::vec3(2.0f), 1.0f);
  Engine().Destroy(object);
  Step(1, 0.25f);  // the tweens still write in this frame; the object is freed at its end
  completed.Kill(true);
  EXPECT_TRUE(completed.IsKilled()) << "completing must not write to the freed transform";
  Step(1, 0.25f);
  EXPECT_TRUE(move.IsKilled());
  EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The parameter says whether snapping is on.
class LocalXTweenTest : public TransformTweensTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LocalXTweenTest, DrivesTheLocalXAloneSnappedToWholeUnitsWhenAsked) {
  Transform& parent = NewTransform("parent");
  // The parent's x of 100 keeps local and world x apart, so writing the wrong one would show.
  parent.SetPosition({100, 0, 0});
  Transform& child = NewTransform("child");
  child.SetParent(&parent, false);
  child.SetLocalPosition({0, 3, 4});
  const bool snapping = GetParam();

  TweenLocalPositionX(Tweens(), child, 5.0f, 1.0f, snapping);
  // Three frames of 0.08 are 0.24 seconds, so x is 5 * 0.24 = 1.2, which snapping rounds to 1.
  Step(3, 0.08f);
  EXPECT_FLOAT_EQ(child.LocalPosition().x, snapping ? 1.0f : 1.2f);
  EXPECT_EQ(child.LocalPosition().y, 3.0f);
  EXPECT_EQ(child.LocalPosition().z, 4.0f);
  KillTweensOf(Tweens(), child);
  // Another full second would carry x to 5 if the tween were still alive.
  Step(10, 0.1f);
  EXPECT_FLOAT_EQ(child.LocalPosition().x, snapping ? 1.0f : 1.2f) << "keyed by the transform";
}

INSTANTIATE_TEST_SUITE_P(Snapping, LocalXTweenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, and they must differ.
                           return info.param ? std::string("Snapped") : std::string("Smooth");
                         });

}  // namespace
}  // namespace engine

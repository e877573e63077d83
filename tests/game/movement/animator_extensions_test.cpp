/*
 * Plays the effects of AnimatorExtensions in quarter-second frames and checks which tweens survive
 * one another. An effect is a routine: a test hands it to StartRoutine, steps the engine, then
 * looks at both the transform and whether the routine still runs. The two can differ by a frame,
 * because a routine notices the end of its tween in the frame after it. A second object shows what
 * stopping one transform's effects leaves alone.
 */
#include "game/movement/animator_extensions.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/tween/ease.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

using engine::Ease;

// Frames of a quarter second, so that a one-second tween takes four.
constexpr float kQuarter = 0.25f;

class AnimatorExtensionsTest : public testing_support::EngineTest {
 protected:
  AnimatorExtensionsTest() {
    engine::SceneObject& object = Engine().CreateObject("animated");
    animator = object.AddComponent<AnimatorExtensions>();
    rect = object.AddComponent<engine::RectTransform>();
    other = &Engine().CreateObject("other").GetTransform();
  }

  engine::Transform& Own() { return animator->GetTransform(); }
  bool Running(engine::RoutineHandle routine) { return Engine().Scheduler().IsRunning(routine); }
  void Quarters(int count) { Step(count, kQuarter); }

  AnimatorExtensions* animator = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::Transform* other = nullptr;
};

TEST_F(AnimatorExtensionsTest, AZeroDurationCompletesAtTheNextUpdateAndTheRoutineEndsRightAfter) {
  const engine::RoutineHandle move = animator->StartRoutine(animator->MoveTo(Own(), {0, 0, 5}, 0.0f, Ease::Linear));
  EXPECT_EQ(Own().Position(), glm::vec3(0.0f)) << "nothing moves before the library's update";
  Quarters(1);
  EXPECT_EQ(Own().Position(), glm::vec3(0, 0, 5));
  EXPECT_TRUE(Running(move)) << "its wait looks at the sequence in the next routine phase";
  Quarters(1);
  EXPECT_FALSE(Running(move));
}

TEST_F(AnimatorExtensionsTest, AnEarlierMoveToKeepsDrivingThePositionUntilItsOwnEnd) {
  const engine::RoutineHandle first = animator->StartRoutine(animator->MoveTo(Own(), {8, 0, 0}, 1.0f, Ease::Linear));
  Quarters(1);
  // After one quarter the first tween has x at 2, and the second starts there on its way to 0. In
  // the next frame the first writes 4 and the second 0, so the later write is what is seen; a
  // frame later the first alone writes 8 * 0.75 = 6.
  const engine::RoutineHandle second =
      animator->StartRoutine(animator->MoveTo(Own(), {0, 0, 0}, 0.25f, Ease::Linear));
  Quarters(1);
  EXPECT_EQ(Own().Position(), glm::vec3(0.0f)) << "the later tween writes last";
  Quarters(1);
  EXPECT_FALSE(Running(second));
  EXPECT_TRUE(Running(first));
  EXPECT_NEAR(Own().Position().x, 6.0f, 1e-4f) << "the first one still drives, from the start it captured";
  // The fourth quarter brings x to 8, and the fifth lets the routine see that and end.
  Quarters(2);
  EXPECT_EQ(Own().Position(), glm::vec3(8, 0, 0));
  EXPECT_FALSE(Running(first));
}

TEST_F(AnimatorExtensionsTest, LookAtStopsTheEffectsOfItsOwnTransformOnly) {
  const engine::RoutineHandle move = animator->StartRoutine(animator->MoveTo(Own(), {0, 0, 4}, 1.0f, Ease::Linear));
  const engine::RoutineHandle turn = animator->StartRoutine(
      animator->RotationToQuaternion(Own(), engine::QuatFromEuler({0, 90, 0}), 1.0f, Ease::Linear));
  const engine::RoutineHandle scale =
      animator->StartRoutine(animator->ScaleRectByMultiplier(*rect, glm::vec3(3.0f), 1.0f, Ease::Linear));
  const engine::RoutineHandle elsewhere =
      animator->StartRoutine(animator->MoveTo(*other, {0, 0, 4}, 1.0f, Ease::Linear));
  // One quarter puts all four effects under way; position and scale are then kept to prove that
  // they freeze.
  Quarters(1);
  const glm::vec3 movedTo = Own().Position();
  const glm::vec3 scaledTo = Own().LocalScale();

  // Looking along +x from where it stands: the point (100, 1, 1) is ahead and a little up.
  const engine::RoutineHandle look = animator->StartRoutine(animator->LookAt(Own(), {100, 1, 1}, 0.5f, Ease::Linear));
  Quarters(1);
  EXPECT_EQ(Own().Position(), movedTo);
  EXPECT_EQ(Own().LocalScale(), scaledTo);
  EXPECT_NEAR(other->Position().z, 2.0f, 1e-4f) << "another transform's tween runs on";
  EXPECT_FALSE(Running(move) || Running(turn) || Running(scale)) << "their sequences were killed";
  EXPECT_TRUE(Running(elsewhere));
  // The first frame completes the half-second turn, the second lets its routine end.
  Quarters(2);
  EXPECT_FALSE(Running(look));
  EXPECT_GT(Own().Forward().x, 0.99f);
}

TEST_F(AnimatorExtensionsTest, StopAllEffectsLeavesTheTweensOfOtherTransforms) {
  animator->StartRoutine(animator->RotationToQuaternion(*other, engine::QuatFromEuler({0, 90, 0}), 1.0f, Ease::Linear));
  animator->StartRoutine(animator->MoveTo(Own(), {0, 0, 4}, 1.0f, Ease::Linear));
  Quarters(1);
  animator->StopAllEffects();
  // The stopped move stays at a quarter of its 4 units, while the other object's turn uses these
  // three frames to complete its second.
  Quarters(3);
  EXPECT_NEAR(Own().Position().z, 1.0f, 1e-4f);
  EXPECT_GT(other->Forward().x, 0.999f);
}

TEST_F(AnimatorExtensionsTest, ScalingToOneRestoresTheNaturalScaleWhateverTheCurrentOne) {
  // Applied to this current scale, a multiplier of 1 would change nothing, so reaching 1 on each
  // axis shows that it applies to the natural scale.
  Own().SetLocalScale(glm::vec3(0.2f, 5.0f, 3.0f));
  animator->StartRoutine(animator->ScaleRectByMultiplier(*rect, glm::vec3(1.0f), 0.5f, Ease::OutCubic));
  Quarters(2);
  EXPECT_EQ(Own().LocalScale(), glm::vec3(1.0f));
}

TEST_F(AnimatorExtensionsTest, LookingAtTheSpotItStandsOnKeepsItsRotation) {
  const glm::quat turned = engine::QuatFromEuler({0, 30, 0});
  Own().SetRotation(turned);
  animator->StartRoutine(animator->LookAt(Own(), Own().Position(), 0.25f, Ease::Linear));
  Quarters(2);
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(std::abs(glm::dot(Own().Rotation(), turned)), 1.0f, 1e-6f);
}

TEST_F(AnimatorExtensionsTest, ARoutineNotYetStartedDoesNothing) {
  // With a zero duration the object would have moved in the first frame, had the routine been
  // started.
  engine::Routine pending = animator->MoveTo(Own(), {0, 0, 5}, 0.0f, Ease::Linear);
  Quarters(2);
  EXPECT_EQ(Own().Position(), glm::vec3(0.0f));
  EXPECT_EQ(Engine().Tweens().ActiveCount(), 0u);
}

}  // namespace
}  // namespace game

/*
 * Exercises a rig whose aim is moved by dragging a finger or pulled towards a target, a heading or
 * a tilt. XRot and YRot give the aim in degrees and change in the frame of the input, while the
 * transform eases after them over the following frames. Tests therefore read the aim straight
 * after Drag or Step, and the transform mostly after Settle. The rig works once per frame, so a
 * setting shows its effect only after a step.
 */
#include "game/player/rotating_the_object_when_touch.h"

#include <cmath>
#include <ostream>

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/tween/transform_tweens.h"
#include "support/engine_fixture.h"

namespace game {
namespace {

// The rig's world yaw and elevation as signed degrees.
float Yaw(const engine::Transform& transform) {
  // Angles above 180 are wrapped, so 350 becomes -10 and can be compared with a leftward aim.
  const float yaw = engine::EulerFromQuat(engine::LookRotation(transform.Forward())).y;
  return yaw > 180.0f ? yaw - 360.0f : yaw;
}
// The height of the unit forward vector is the sine of the elevation, so looking up is positive.
float Elevation(const engine::Transform& transform) { return glm::degrees(std::asin(transform.Forward().y)); }

// An aiming rig at the origin looking along +z, after its first frame, and a finger to drag it.
class RigTest : public testing_support::EngineTest {
 protected:
  RigTest() {
    rig = Engine().CreateObject("rig").AddComponent<RotatingTheObjectWhenTouch>();
    Step();
  }

  engine::Transform& Body() { return rig->GetTransform(); }
  engine::Input& Input() { return Engine().GetInput(); }
  // Puts finger 0 down (it shows in the next frame) and moves it by `pixels` in the frame after that.
  void Drag(glm::vec2 pixels) {
    // Presses only when no finger is down. A second Drag goes on with the same finger from where
    // it stopped, so `pixels` is a further movement and not a position.
    if (Input().TouchCount() == 0) {
      Input().PressFinger(0, finger);
      Step();
    }
    finger += pixels;
    Input().MoveFinger(0, finger);
    Step();
  }
  void Release() {
    Input().ReleaseFinger(0);
    Step(2);
  }
  // Frames for the easing to come within a hair of the aim.
  void Settle() { Step(90); }

  RotatingTheObjectWhenTouch* rig = nullptr;
  glm::vec2 finger{500.0f, 500.0f};
};

// One drag and the angle it should give. The factor grows evenly with sensitivity from 0.01 at 0
// to 5 at 1, that is 0.01 + 4.99 x sensitivity: 0.5 gives 2.505 degrees per pixel, and 10 pixels
// give 25.05.
struct DragCase {
  const char* name;
  float sensitivity;
  float pixels;
  float degrees;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DragCase; otherwise a failure prints the raw bytes of the case.
void PrintTo(const DragCase& drag, std::ostream* out) { *out << drag.name; }

class RigDragTest : public RigTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RigDragTest, TheAimTurnsByTheDraggedPixelsTimesTheDragFactor) {
  rig->Sensitivity = GetParam().sensitivity;
  Drag({GetParam().pixels, 0.0f});
  // Each frame leaves four fifths of the gap, so after 90 frames about two billionths of it
  // remain, far below the tolerance.
  Settle();
  EXPECT_NEAR(rig->XRot(), GetParam().degrees, 1e-4f);
  EXPECT_NEAR(Yaw(Body()), GetParam().degrees, 1e-3f);
  EXPECT_EQ(rig->YRot(), 0.0f);
}

// The drags are short enough to stay inside the limit of 60 degrees; at full sensitivity 10 pixels
// already give 50.
INSTANTIATE_TEST_SUITE_P(DragFactors, RigDragTest,
                         ::testing::Values(DragCase{"DefaultSensitivity", 0.01f, 100.0f, 5.99f},
                                           DragCase{"LeastSensitivity", 0.0f, 100.0f, 1.0f},
                                           DragCase{"HalfSensitivity", 0.5f, 10.0f, 25.05f},
                                           DragCase{"SensitivityAboveOneCountsAsOne", 3.0f, 10.0f, 50.0f},
                                           DragCase{"LeftwardDrag", 0.01f, -50.0f, -2.995f}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(RigTest, AnUpwardDragRaisesTheAimAndTheRigEasesAFifthOfTheWayEachFrame) {
  Drag({0.0f, 100.0f});
  EXPECT_NEAR(rig->YRot(), 5.99f, 1e-4f);
  EXPECT_NEAR(Elevation(Body()), 5.99f / 5.0f, 1e-3f) << "one frame of a five-frame linear tween";
  Step();
  // The tween restarts from the current pose in each frame, so the gap shrinks to 0.8 and then
  // 0.64 of its size, and the rig stands at 36 % of 5.99, about 2.16 degrees.
  EXPECT_NEAR(Elevation(Body()), 5.99f * (1.0f - 0.8f * 0.8f), 1e-3f);
  Settle();
  EXPECT_NEAR(Elevation(Body()), 5.99f, 1e-3f);
}

TEST_F(RigTest, TheAnglesStopAtTheirLimitsAroundTheirCentres) {
  rig->Sensitivity = 1.0f;
  // At 5 degrees per pixel this asks for 50000 degrees, so both axes hit their limits at once.
  Drag({10000.0f, 10000.0f});
  EXPECT_EQ(rig->XRot(), 60.0f);
  EXPECT_EQ(rig->YRot(), 45.0f);
  Drag({-20000.0f, -20000.0f});
  EXPECT_EQ(rig->XRot(), -60.0f);
  EXPECT_EQ(rig->YRot(), -45.0f);
  // The limit of 45 is measured from this centre, so the highest aim becomes 10 + 45 = 55.
  rig->yCurrent = 10.0f;
  Drag({0.0f, 20000.0f});
  EXPECT_EQ(rig->YRot(), 55.0f);
  Settle();
  EXPECT_NEAR(Yaw(Body()), -60.0f, 1e-3f);
  EXPECT_NEAR(Elevation(Body()), 55.0f, 1e-3f);
}

TEST_F(RigTest, AxisLocksAddUpUntilUnlockAll) {
  rig->SetAxisLocking(AxisLocking::yAxisLock);
  Drag({100.0f, 100.0f});
  EXPECT_NEAR(rig->XRot(), 5.99f, 1e-4f);
  EXPECT_EQ(rig->YRot(), 0.0f);
  rig->SetAxisLocking(AxisLocking::xAxisLock);
  Drag({100.0f, 100.0f});
  EXPECT_NEAR(rig->XRot(), 5.99f, 1e-4f) << "both axes are locked now";
  EXPECT_EQ(rig->YRot(), 0.0f);
  // Movement made under a lock is lost, not saved up: after two locked drags this one adds just
  // its own 5.99 to the horizontal aim.
  rig->SetAxisLocking(AxisLocking::UnlockAll);
  Drag({100.0f, 100.0f});
  EXPECT_NEAR(rig->XRot(), 11.98f, 1e-3f);
  EXPECT_NEAR(rig->YRot(), 5.99f, 1e-4f);
  rig->SetAxisLocking(AxisLocking::AllAxisLock);
  Drag({100.0f, 100.0f});
  EXPECT_NEAR(rig->XRot(), 11.98f, 1e-3f);
}

TEST_F(RigTest, AutoAimPullsTowardsTheTargetOnlyInAutoAimMode) {
  engine::Transform& target = Engine().CreateObject("target").GetTransform();
  target.SetPosition({10, 0, 10});  // 45 degrees to the right
  rig->AimTarget = engine::Ref<engine::SceneObject>(&target.Owner());
  // Has to be switched off by hand, since a new rig starts in this mode; the test of the target
  // right behind relies on that.
  rig->AutoaimMode = false;
  Step(30);
  EXPECT_EQ(rig->XRot(), 0.0f);

  rig->AutoaimMode = true;
  Step();
  // 45 degrees x one frame x the gain of 3, through the drag factor.
  EXPECT_NEAR(rig->XRot(), 45.0f / 60.0f * 3.0f * 0.0599f, 1e-4f);
  EXPECT_NEAR(rig->YRot(), 0.0f, 1e-5f);
  Step(600);
  EXPECT_GT(Yaw(Body()), 20.0f) << "it keeps turning towards the target";

  // The destruction gets a frame to take effect before the aim is read, so `held` is the value
  // without a target.
  Engine().Destroy(target.Owner());
  Step();
  const float held = rig->XRot();
  Step(30);
  EXPECT_EQ(rig->XRot(), held) << "a destroyed target counts as none";
}

TEST_F(RigTest, AutoAimAtATargetRightBehindStillStopsAtTheLimit) {
  engine::Transform& target = Engine().CreateObject("target").GetTransform();
  target.SetPosition({0, 0, -10});
  rig->AimTarget = engine::Ref<engine::SceneObject>(&target.Owner());
  Step();
  EXPECT_NEAR(rig->XRot(), 180.0f / 60.0f * 3.0f * 0.0599f, 1e-4f) << "a yaw difference of 180";
  // Fifty seconds at 60 frames a second, because the pull adds only about half a degree in a frame
  // even at its strongest.
  Step(3000);
  EXPECT_EQ(rig->XRot(), 60.0f);
  EXPECT_NEAR(Yaw(Body()), 60.0f, 1e-3f);

  rig->AimTarget = engine::Ref<engine::SceneObject>(&Body().Owner());
  const float held = rig->XRot();
  Step(3);
  EXPECT_EQ(rig->XRot(), held) << "a target where the rig stands gives no direction";
}

TEST_F(RigTest, TheHorizontalHoldRecentresTheRangeOnTheHeldHeading) {
  // Moves the centre to 90, so the range runs from 30 to 150 and the aim may pass 60.
  rig->SetFixItAtCertainAngleForXAxis(true, 90.0f);
  Step();
  EXPECT_EQ(rig->xCurrent, 90.0f);
  Step(3000);
  EXPECT_GT(rig->XRot(), 60.0f) << "beyond the old range, within the new one";
  EXPECT_NEAR(Yaw(Body()), 90.0f, 0.5f);
  // Ending the hold stops the pull but leaves the aim where it is.
  rig->SetFixItAtCertainAngleForXAxis(false, 0.0f);
  const float held = rig->XRot();
  Step(30);
  EXPECT_EQ(rig->XRot(), held);
}

TEST_F(RigTest, AHeldHeadingJustAcrossZeroDoesNotSwingTheAimTheLongWay) {
  engine::SceneObject& object = Engine().CreateObject("turned rig");
  // Turned before the component is added, so that the rig takes this yaw as its starting aim.
  object.GetTransform().SetRotation(engine::QuatFromEuler({0, -10, 0}));
  auto* turned = object.AddComponent<RotatingTheObjectWhenTouch>();
  Step();
  EXPECT_NEAR(turned->XRot(), 350.0f, 1e-3f) << "the rig's yaw, 0 to 360";
  turned->SetFixItAtCertainAngleForXAxis(true, 10.0f);
  Step();
  // 10 and 370 are the same heading, but 370 lies only 20 from the aim of 350 and gives a range of
  // 310 to 430. Around 10 the range would end at 70 and drag the aim down to it.
  EXPECT_NEAR(turned->xCurrent, 370.0f, 1e-3f) << "the held heading as seen from the aim";
  EXPECT_NEAR(turned->XRot(), 350.0f, 0.1f) << "not clamped to 10 + 60";
  Step(3000);
  EXPECT_NEAR(Yaw(object.GetTransform()), 10.0f, 0.5f);
  EXPECT_NEAR(turned->XRot(), 370.0f, 0.5f);
}

TEST_F(RigTest, TimedPullsOverlapAndTheFirstTimerEndsThePullOfTheSecond) {
  rig->TiltToGround(true);  // pulls towards -20: the aim goes down
  Step(30);
  const float afterGround = rig->YRot();
  EXPECT_LT(afterGround, -0.1f);

  rig->TiltToAlignment(true);  // now towards 70: the aim goes up
  // Frame 58 since the first call, just before its one-second timer runs out at 60.
  Step(28);
  const float beforeFirstTimer = rig->YRot();
  EXPECT_GT(beforeFirstTimer, afterGround + 0.5f);

  Step(4);  // one second after the first call its timer switches the pull off
  const float atFirstTimer = rig->YRot();
  // Frame 82, while the second timer, started at frame 30, runs until 90. The next 20 frames go
  // past that end too, and the aim must still not move.
  Step(20);
  EXPECT_EQ(rig->YRot(), atFirstTimer) << "off, although the second timer still runs";
  Step(20);
  EXPECT_EQ(rig->YRot(), atFirstTimer);
}

TEST_F(RigTest, ATimedTargetIsClearedWhateverHoldsItWhenTheTimerEnds) {
  engine::Transform& first = Engine().CreateObject("first").GetTransform();
  engine::SceneObject& second = Engine().CreateObject("second");
  rig->SetAimingTarget(&first, 1);
  EXPECT_EQ(rig->AimTarget.Get(), &first.Owner());
  Step(30);
  rig->AimTarget = engine::Ref<engine::SceneObject>(&second);
  // Frame 61 of a one-second timer: it clears the target in place at that moment, although it was
  // started for `first`.
  Step(31);
  EXPECT_TRUE(rig->AimTarget.IsUnset());

  rig->SetAimingTarget(true);
  EXPECT_TRUE(rig->AimTarget.IsUnset()) << "no standard target is authored";
  rig->SetAimingTarget(&first);
  rig->SetAimingTarget(false);
  EXPECT_TRUE(rig->AimTarget.IsUnset());
}

TEST_F(RigTest, TimersOutliveADestroyedRigHarmlessly) {
  rig->TiltToGround(true);
  rig->SetAimingTarget(&Engine().CreateObject("target").GetTransform(), 1);
  Engine().Destroy(rig->Owner());
  // Longer than both one-second timers, so a count of zero shows that they ended after the rig was
  // gone.
  Step(90);
  EXPECT_EQ(Engine().Scheduler().RunningCount(), 0u);
}

TEST_F(RigTest, AnInactiveRigKeepsItsAimAndResumesFromIt) {
  Drag({100.0f, 0.0f});
  Settle();
  rig->SetActivity(false);
  // The five-frame tween started last is still running when the rig is switched off; without this
  // wait the exact comparison of rotations below would fail.
  Step(6);  // the last easing tween plays out
  const glm::quat held = Body().Rotation();
  // The finger is still down from the first drag, and its movement here must be dropped: the drag
  // after reactivation adds 5.99 once, for 11.98.
  Drag({100.0f, 100.0f});
  Step(10);
  EXPECT_EQ(Body().Rotation(), held);
  EXPECT_NEAR(rig->XRot(), 5.99f, 1e-4f);
  rig->SetActivity(true);
  Drag({100.0f, 0.0f});
  EXPECT_NEAR(rig->XRot(), 11.98f, 1e-3f);
}

TEST_F(RigTest, EachFrameReplacesEveryTweenOfTheRigsTransform) {
  // Meant to last a full second, so being killed after one frame can only come from the rig.
  const engine::TweenHandle move = engine::TweenPosition(Engine().Tweens(), Body(), {0, 0, 5}, 1.0f);
  Step();
  EXPECT_TRUE(move.IsKilled());
  EXPECT_EQ(Engine().Tweens().ActiveCount(), 1u) << "one easing tween, even without input";
  Step(100);
  EXPECT_EQ(Engine().Tweens().ActiveCount(), 1u);
}

}  // namespace
}  // namespace game

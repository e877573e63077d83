/*
 * Drives the camera animator by frames and checks how it moves the hands and the field of view,
 * switches detection and passes shaking on to the shaker. Build assembles the rig, with hands and
 * camera optional, and must be called before anything else. Aiming and zoom calls start routines
 * that write once immediately and then once per frame while they run, so Step(n) after such a call
 * makes n + 1 writes. A new movement replaces the earlier one on the same part.
 */
#include "game/camera/camera_animator.h"

#include <ostream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/runtime/engine.h"
#include "game/player/input_controller.h"
#include "game/player/rotating_the_object_when_touch.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Gt;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr glm::vec3 kRest{0.3f, -0.25f, 0.5f};

// The input manager and a camera rig with its animator, aiming rig, shaker, virtual camera (field of view 60)
// and hands, after its first frame.
class CameraAnimatorTest : public testing_support::QuietEngineTest {
 protected:
  void Build(bool withHands = true, bool withCamera = true) {
    {
      // Keeps creation steps waiting until the rig is complete: the animator records the rest
      // values of hands and camera, and those are attached only further down.
      engine::Engine::ConstructionScope construction(Engine());
      Engine().CreateObject("Input").AddComponent<InputController>();
      engine::SceneObject& rig = Engine().CreateObject("CameraRig");
      animator = rig.AddComponent<CameraAnimator>();
      rig.AddComponent<RotatingTheObjectWhenTouch>();
      shaker = rig.AddComponent<CameraShaker>();
      if (withCamera) {
        engine::SceneObject& view = Engine().CreateObject("VirtualCamera", &rig.GetTransform());
        view.AddComponent<engine::VirtualCamera>();
        noise = view.AddComponent<engine::CameraNoise>();
      }
      if (withHands) {
        engine::SceneObject& hands = Engine().CreateObject("Hands", &rig.GetTransform());
        hands.GetTransform().SetLocalPosition(kRest);
        animator->Hands = &hands;
      }
    }
    Step();
  }

  glm::vec3 Hands() { return animator->Hands->GetTransform().LocalPosition(); }
  float FieldOfView() { return animator->VirtualCamera->fieldOfView; }
  // The field of view after each of `frames` frames.
  std::vector<float> FieldsOfView(int frames) {
    std::vector<float> values;
    for (int i = 0; i < frames; ++i) {
      Step();
      values.push_back(FieldOfView());
    }
    return values;
  }

  CameraAnimator* animator = nullptr;
  CameraShaker* shaker = nullptr;
  engine::CameraNoise* noise = nullptr;
};

TEST_F(CameraAnimatorTest, TheRestValuesAndTheRigsComponentsAreFoundBeforeTheFirstFrame) {
  Build();
  EXPECT_EQ(animator->FieldOfView, 60.0f);
  EXPECT_EQ(animator->HandsPosition, kRest);
  EXPECT_EQ(animator->CameraShaker.Get(), shaker);
  EXPECT_NE(animator->VirtualCamera.Get(), nullptr);
}

TEST_F(CameraAnimatorTest, TheHandsApproachTheAimingPositionByTheShareOfTimeGoneEachFrame) {
  Build();
  const float target = kRest.x - 0.12f;
  // Share of the way still to go: 1 at rest, 0 at the target. Frame k, counted from 0, covers k/60
  // of what is left, so after 11 frames the product of (1 - k/60) for k = 0 to 10 is about 0.377.
  auto left = [&] { return (Hands().x - target) / (kRest.x - target); };

  animator->ReturnWeaponToAimingPosition();
  EXPECT_FLOAT_EQ(left(), 1.0f) << "the first frame moves nothing";
  Step(10);
  EXPECT_NEAR(left(), 0.377f, 0.005f) << "after 11 frames";
  Step(10);
  EXPECT_NEAR(left(), 0.0186f, 0.001f) << "after 21 frames";
  Step(10);
  EXPECT_LT(left(), 1e-4f);
  EXPECT_GT(left(), 0.0f) << "never quite there";
  EXPECT_FLOAT_EQ(Hands().y, kRest.y);
  EXPECT_FLOAT_EQ(Hands().z, kRest.z);
}

TEST_F(CameraAnimatorTest, TheZoomIsAStraightRampThatStopsShortOfItsEnd) {
  Build();
  animator->ZoomInOnCamera(20.0f);
  EXPECT_EQ(FieldOfView(), 60.0f) << "the first write is the start value";
  const std::vector<float> values = FieldsOfView(90);

  // A zoom of 20 over 60 frames drops by 1/3 a frame: 59.67 after one, 50 after thirty. The last
  // write comes at 59/60 of the way, 40.33, and that value then stays.
  EXPECT_NEAR(values[0], 60.0f - 20.0f / 60, 1e-3f);
  EXPECT_NEAR(values[29], 50.0f, 1e-3f);
  EXPECT_THAT(values, Each(Gt(40.0f))) << "the end value is never written";
  EXPECT_LT(values.back(), 40.0f + 20.0f / 60 + 1e-3f);
  EXPECT_EQ(values[70], values.back()) << "the ramp has ended";
}

TEST_F(CameraAnimatorTest, AZoomDuringAZoomStartsFromTheValueReached) {
  Build();
  animator->ZoomInOnCamera(20.0f);
  // Halfway in, the field of view is 50. The way back starts there, not at 40, so its second write
  // is 50 + 10 / 60, about 50.17.
  Step(30);
  const float reached = FieldOfView();

  animator->ZoomNullable();
  EXPECT_EQ(FieldOfView(), reached);
  const std::vector<float> values = FieldsOfView(2);
  EXPECT_NEAR(values[0], reached + (60.0f - reached) / 60, 1e-3f) << "toward rest from where it was";
  EXPECT_GT(values[1], values[0]) << "the earlier zoom no longer writes";
}

TEST_F(CameraAnimatorTest, RoutinesOfNoTimeWriteNothing) {
  Build();
  // Zero and negative times are the edge where elapsed time divided by duration makes no sense;
  // such a routine has to end before its first write.
  for (float time : {0.0f, -1.0f}) {
    animator->StartRoutine(animator->ApplyOfAimingForCamera(10.0f, time));
    animator->StartRoutine(animator->ApplyOfAimingForHands(1.0f, 1.0f, time));
    Step(3);
    EXPECT_EQ(FieldOfView(), 60.0f);
    EXPECT_EQ(Hands(), kRest);
  }
}

TEST_F(CameraAnimatorTest, ABeganDuringTheReloadLoweringRaisesTheHandsFromWhereTheyAre) {
  Build();
  animator->ReturnWeaponToReloadingPosition();
  Step(120);
  const float lowered = Hands().y;
  ASSERT_LT(lowered, kRest.y - 0.01f);

  animator->OnAiming(TouchStage::Began);
  EXPECT_FLOAT_EQ(Hands().y, lowered);
  // One press moves both parts. The hands come from the lowered height yet end at rest height and
  // 0.12 to the side, while the zoom stops at about 40.33, hence its wider tolerance of 0.5.
  Step(60);
  EXPECT_NEAR(Hands().y, kRest.y, 1e-4f);
  EXPECT_NEAR(Hands().x, kRest.x - 0.12f, 1e-4f);
  EXPECT_NEAR(FieldOfView(), 40.0f, 0.5f);
}

TEST_F(CameraAnimatorTest, OnlyBeganAndEndedSwitchDetection) {
  Build();
  std::vector<bool> changes;
  animator->DetectApproximateHasChanged.Subscribe([&](bool value) { changes.push_back(value); });

  animator->OnAiming(TouchStage::Began);
  for (TouchStage other : {TouchStage::Moved, TouchStage::Stationary, TouchStage::Canceled}) {
    animator->OnAiming(other);
    EXPECT_TRUE(animator->DetectApproximateIsActive);
  }
  // Detection is on already, so neither call may raise the event again; the list ends up with one
  // entry from Began and one from Ended.
  animator->SetDetectApproximate(true);
  animator->SetDetectApproximate(true);
  animator->OnAiming(TouchStage::Ended);

  EXPECT_FALSE(animator->DetectApproximateIsActive);
  EXPECT_FALSE(animator->DetectApproximate());
  EXPECT_THAT(changes, ElementsAre(true, false)) << "only changes are raised";
}

TEST_F(CameraAnimatorTest, SetShakingForwardsToTheShakerEvenWithNoShakeRunning) {
  Build();
  // A value that neither call writes, so the 0.1 that follows proves SetShaking(false) reached the
  // noise.
  noise->AmplitudeGain = 3.0f;
  animator->SetShaking(false);
  EXPECT_FLOAT_EQ(noise->AmplitudeGain, 0.1f);
  animator->SetShaking(true);
  EXPECT_FLOAT_EQ(noise->AmplitudeGain, 0.5f);
  EXPECT_FLOAT_EQ(noise->FrequencyGain, 10.0f);
}

struct MissingCase {
  const char* name;
  bool withHands;
  bool withCamera;
  const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would dump the bytes of the struct, pointers included.
void PrintTo(const MissingCase& c, std::ostream* out) { *out << c.name; }

class CameraAnimatorMissingTest : public CameraAnimatorTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(CameraAnimatorMissingTest, AMissingPartIsReportedOnceAndTheOtherRoutineStillWorks) {
  Build(GetParam().withHands, GetParam().withCamera);
  TakeErrors();  // the shaker's own report of a missing camera
  // Two presses, yet one error is expected, so the report must be remembered between them. They
  // also show that aiming is measured from rest: a second press doesn't take another 20 off the
  // field of view or another 0.12 off the hands.
  for (int touch = 0; touch < 2; ++touch) {
    animator->OnAiming(TouchStage::Began);
    Step(60);
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(GetParam().error)));
  if (GetParam().withHands) {
    EXPECT_NEAR(Hands().x, kRest.x - 0.12f, 1e-3f);
  }
  if (GetParam().withCamera) {
    EXPECT_NEAR(FieldOfView(), 40.0f, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Parts, CameraAnimatorMissingTest,
                         ::testing::Values(MissingCase{"NoHands", false, true, "no Hands"},
                                           MissingCase{"NoVirtualCamera", true, false, "no VirtualCamera"}),
                         [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace game

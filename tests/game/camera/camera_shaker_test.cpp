/*
 * Checks how a shaker drives the amplitude and frequency gains of a virtual camera's noise. Shaker
 * and camera sit on separate objects, so the shaker has to find the camera in the scene. The tests
 * step one frame first, which sets the idle gains of 0.1 and 1, then shake and look for the return
 * to idle.
 */
#include "game/camera/camera_shaker.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/camera_noise.h"
#include "engine/render/virtual_camera.h"
#include "engine/runtime/engine.h"
#include "support/quiet_engine_test.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A shaker on its own object and, elsewhere in the scene, the virtual camera with its noise.
class CameraShakerTest : public testing_support::QuietEngineTest {
 protected:
  CameraShakerTest() {
    engine::Engine::ConstructionScope construction(Engine());
    shaker = Engine().CreateObject("Shaker").AddComponent<CameraShaker>();
    engine::SceneObject& view = Engine().CreateObject("View");
    view.AddComponent<engine::VirtualCamera>();
    noise = view.AddComponent<engine::CameraNoise>();
  }

  void ExpectGains(float amplitude, float frequency) {
    EXPECT_FLOAT_EQ(noise->AmplitudeGain, amplitude);
    EXPECT_FLOAT_EQ(noise->FrequencyGain, frequency);
  }

  CameraShaker* shaker = nullptr;
  engine::CameraNoise* noise = nullptr;
};

TEST_F(CameraShakerTest, TheFirstFrameStartsTheIdleSwayOfTheCameraFoundInTheScene) {
  Step();
  ExpectGains(0.1f, 1.0f);
  shaker->ShakeCamera();
  ExpectGains(0.5f, 10.0f);
  shaker->CameraReset();
  ExpectGains(0.1f, 1.0f);
}

// The shakes run from 0 to 1.0 s and from 0.5 to 1.5 s; the gains are read just before and after
// each end, at 0.95, 1.05, 1.45 and 1.55 s. An end resets the gains whatever else is running.
TEST_F(CameraShakerTest, OverlappingTimedShakesEachResetAtTheirOwnEnd) {
  Step();
  shaker->ShakeCameraWithDuration(1.0f, 0.7f, 7.0f);
  StepSeconds(0.5);
  shaker->ShakeCameraWithDuration(1.0f, 0.9f, 9.0f);
  ExpectGains(0.9f, 9.0f);

  StepSeconds(0.45);
  ExpectGains(0.9f, 9.0f);
  StepSeconds(0.1);
  ExpectGains(0.1f, 1.0f);  // the first one's end, while the second still runs

  shaker->ShakeCamera();
  StepSeconds(0.4);
  ExpectGains(0.5f, 10.0f);
  StepSeconds(0.1);
  ExpectGains(0.1f, 1.0f);  // the second one's end undoes the untimed shake too
}

TEST_F(CameraShakerTest, AShakeOfNoDurationResetsOnTheNextFrame) {
  Step();
  // With only a duration given, the gains are those of ShakeCamera().
  shaker->ShakeCameraWithDuration(0.0f);
  ExpectGains(0.5f, 10.0f);
  Step();
  ExpectGains(0.1f, 1.0f);
}

using CameraShakerWithoutNoiseTest = testing_support::QuietEngineTest;

// The first frame, both shakes and the timed reset all lack a noise to write to, yet exactly one
// error is expected.
TEST_F(CameraShakerWithoutNoiseTest, WritesNothingAndSaysSoOnce) {
  Engine().CreateObject("View").AddComponent<engine::VirtualCamera>();
  CameraShaker* shaker = Engine().CreateObject("Shaker").AddComponent<CameraShaker>();
  Step();
  shaker->ShakeCamera();
  shaker->ShakeCameraWithDuration(0.1f);
  StepSeconds(0.2);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no virtual camera with a CameraNoise")));
}

}  // namespace
}  // namespace game
